#pragma once
// The pieces of a VTK XML file: DataArray elements whose values are stored
// as inline base64 binary (a UInt64 byte count, then the values in the
// machine's byte order, encoded as one stream), and XML escaping of names.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

std::string VtkXmlText(const std::string& s);
void VtkBase64(std::ostream& os, const unsigned char* b, std::size_t n);

template <class T> const char* VtkTypeName();
template <> inline const char* VtkTypeName<double>() { return "Float64"; }
template <> inline const char* VtkTypeName<int64_t>() { return "Int64"; }
template <> inline const char* VtkTypeName<int32_t>() { return "Int32"; }
template <> inline const char* VtkTypeName<uint8_t>() { return "UInt8"; }

// One DataArray; name empty for the points; component names only for more
// than one component.
template <class T>
void VtkDataArray(std::ostream& os, const std::string& name, int nCmpns, const std::vector<T>& vals,
                  const std::vector<std::string>& cmpns = {})
{
  os << "        <DataArray type=\"" << VtkTypeName<T>() << "\"";
  if (!name.empty()) os << " Name=\"" << VtkXmlText(name) << "\"";
  if (nCmpns > 1) {
    os << " NumberOfComponents=\"" << nCmpns << "\"";
    for (std::size_t c = 0; c < cmpns.size(); ++c) os << " ComponentName" << c << "=\"" << VtkXmlText(cmpns[c]) << "\"";
  }
  os << " format=\"binary\">\n          ";
  const uint64_t nBytes = vals.size() * sizeof(T);
  std::vector<unsigned char> buf(sizeof nBytes + nBytes);
  for (std::size_t k = 0; k < sizeof nBytes; ++k) buf[k] = reinterpret_cast<const unsigned char*>(&nBytes)[k];
  if (!vals.empty()) {
    const auto* v = reinterpret_cast<const unsigned char*>(vals.data());
    for (std::size_t k = 0; k < nBytes; ++k) buf[sizeof nBytes + k] = v[k];
  }
  VtkBase64(os, buf.data(), buf.size());
  os << "\n        </DataArray>\n";
}
