// The library's version information, in a section of its own so that readelf -p .kelversion (or
// any tool that reads the file) finds it: NUL-separated "name=value" entries.
namespace {

__attribute__((section(".kelversion"), used)) const char kVersionInfo[] =
    "ProductName=Keldar Graphic OLE Server\0"
    "CompanyName=Brindlecote Software\0"
    "FileVersion=1.00.0041\0"
    "ProductVersion=1.00.0041\0"
    "FileVersionNumber=1.0.0.41\0"
    "ProductVersionNumber=1.0.0.41\0"
    "InternalName=KGRAPH32\0"
    "OriginalFilename=KGRAPH32.dll\0"
    "OLESelfRegister=\0";

}  // namespace
