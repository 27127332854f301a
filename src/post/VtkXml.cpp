/*
 * Makes text fit for XML attributes and turns raw bytes into base64 text, the two conversions
 * VtkDataArray uses for names and values.
 */
#include "post/VtkXml.h"

std::string VtkXmlText(const std::string& s)
{
  std::string t;
  for (char c : s) {
    if (c == '&') t += "&amp;";
    else if (c == '<') t += "&lt;";
    else if (c == '>') t += "&gt;";
    else if (c == '"') t += "&quot;";
    else t += c;
  }
  return t;
}

void VtkBase64(std::ostream& os, const unsigned char* b, std::size_t n)
{
  static const char* const B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string s;
  s.reserve((n + 2) / 3 * 4);
  for (std::size_t k = 0; k < n; k += 3) {
    // Missing bytes count as zero: a single last byte 0x4D gives v = 0x4D0000 and the text TQ==.
    const uint32_t v = uint32_t(b[k]) << 16 | (k + 1 < n ? uint32_t(b[k + 1]) << 8 : 0u) | (k + 2 < n ? uint32_t(b[k + 2]) : 0u);
    s += B64[v >> 18 & 63];
    s += B64[v >> 12 & 63];
    s += k + 1 < n ? B64[v >> 6 & 63] : '=';
    s += k + 2 < n ? B64[v & 63] : '=';
  }
  os << s;
}
