#pragma once
// Helpers of the content tests: the shipped sources, a scratch copy to break, table cells by
// column name, and the compiler run as the build made it.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/vb/archive_text.h"

namespace keldar::test {

std::string contentFolder();  // the shipped content sources
std::string builtData();      // the build's game folder DATA

// A fresh copy of the content sources in a temporary folder, removed with the object.
class ContentCopy {
public:
    ContentCopy();
    ~ContentCopy();
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;
    const std::string& folder() const { return folder_; }
    std::string data() const { return folder_ + "-data"; }  // where a run writes its files

    std::vector<vb::TextRow> rows(const std::string& table) const;
    void writeRows(const std::string& table, const std::vector<vb::TextRow>& rows) const;
    // Cell of data row r (0 = the first row after the header) in the named column.
    std::string cell(const std::string& table, std::size_t r, const std::string& column) const;
    void setCell(const std::string& table, std::size_t r, const std::string& column, const std::string& value) const;
    // The line of data row r in the file.
    long line(const std::string& table, std::size_t r) const;

private:
    std::string folder_;
};

struct ToolRun {
    int status = -1;
    std::string out;  // standard output and error
};
ToolRun runKelmake(const std::string& args);

// The column of a header, or -1.
int column(const std::vector<vb::TextRow>& rows, const std::string& name);

}  // namespace keldar::test
