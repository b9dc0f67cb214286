/*
 * Lets a test edit a scratch copy of the content sources and run the content compiler on it. A
 * ContentCopy keeps only its folder path: each read parses the table file afresh and each edit
 * writes the whole table back, so the files hold all the state. runKelmake passes its arguments
 * through a shell and returns the exit status with the combined output.
 */
#include "tests/content/content_support.h"

#include <sys/wait.h>

#include <unistd.h>
#include <atomic>
#include <cstdio>

#include "platform/vb/vb.h"
#include "tests/support/rules/folder_test.h"

namespace fs = std::filesystem;

namespace keldar::test {

std::string contentFolder() { return sourceFolder() + "/content"; }
std::string builtData() { return builtGameFolder() + "/DATA"; }

ContentCopy::ContentCopy() {
    static std::atomic<int> serial{0};
    // The process id keeps parallel test processes apart, the serial the copies within one
    // process.
    folder_ =
        (fs::temp_directory_path() / ("kelmake-content-" + std::to_string(::getpid()) + "-" + std::to_string(serial++)))
            .string();
    fs::remove_all(folder_);
    fs::remove_all(data());
    fs::copy(contentFolder(), folder_, fs::copy_options::recursive);
}

ContentCopy::~ContentCopy() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    fs::remove_all(data(), ec);
}

std::vector<vb::TextRow> ContentCopy::rows(const std::string& table) const {
    return vb::parseDelimited(vb::readWholeFile(folder_ + "/" + table), ',');
}

void ContentCopy::writeRows(const std::string& table, const std::vector<vb::TextRow>& rows) const {
    std::string text;
    for (const auto& r : rows) text += vb::formatDelimited(r.cells, ',');
    vb::writeFileAtomically(folder_ + "/" + table, text);
}

int column(const std::vector<vb::TextRow>& rows, const std::string& name) {
    for (std::size_t i = 0; i < rows[0].cells.size(); ++i)
        if (rows[0].cells[i] == name) return static_cast<int>(i);
    return -1;
}

std::string ContentCopy::cell(const std::string& table, std::size_t r, const std::string& name) const {
    auto rs = rows(table);
    // Row 0 is the header, hence r + 1. An unknown column name gives -1, which the cast turns into
    // a huge index, so at() throws.
    return rs.at(r + 1).cells.at(static_cast<std::size_t>(column(rs, name)));
}

void ContentCopy::setCell(const std::string& table, std::size_t r, const std::string& name,
                          const std::string& value) const {
    auto rs = rows(table);
    rs.at(r + 1).cells.at(static_cast<std::size_t>(column(rs, name))) = value;
    writeRows(table, rs);
}

long ContentCopy::line(const std::string& table, std::size_t r) const { return rows(table).at(r + 1).line; }

ToolRun runKelmake(const std::string& args) {
    std::string tool = (fs::path(builtGameFolder()).parent_path() / "bin" / "kelmake").string();
    ToolRun r;
    FILE* p = ::popen((tool + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    // A tool ended by a signal has no exit code and reads -1, which matches neither success (0)
    // nor a refusal (1).
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace keldar::test
