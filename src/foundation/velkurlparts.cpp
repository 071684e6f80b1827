// Taking a URL apart and putting it together.
#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

#include "common/miURLUtils.h"
#include "foundation/velkasciizstr.h"
#include "foundation/velkexception.h"
#include "foundation/velkurl.h"

namespace {

using Piece = VELKURLParts::Piece;
using SchemeID = VELKURLParts::SchemeID;

struct SchemeMapping {
  std::string_view name;
  SchemeID id;
  uint32_t defaultPort;
};

constexpr SchemeMapping s_SchemeMappingTable[] = {{"http", SchemeID::HTTP, 80},
                                                  {"https", SchemeID::HTTPS, 443},
                                                  {"file", SchemeID::File, 0},
                                                  {"ftp", SchemeID::FTP, 21}};

// Copies nothing, like `PieceOf` below, so the text must outlive the view.
std::string_view View(Piece piece) {
  return {reinterpret_cast<const char*>(piece.text), piece.length};
}

Piece PieceOf(std::string_view text) {
  return {static_cast<uint32_t>(text.size()), reinterpret_cast<const unsigned char*>(text.data())};
}

// Calls `put` with each stretch of the URL's text, in order. The "//" is written exactly when there
// is an authority, so that "mailto:a@b" gains no host and "//h/p" keeps its own; only behind an
// authority does an empty path become "/" (RFC 3986, sections 3.2 and 6.2.3).
template <typename Put>
void Spell(const VELKURLParts& parts, const Put& put) {
  const bool hasUser = parts.user.length > 0;
  const bool hasPort = !parts.PortIsDefault();
  const bool hasAuthority =
      hasUser || hasPort || parts.host.length > 0 || parts.schemeID == VELKURLParts::SchemeID::File;
  if (parts.scheme.length > 0) {
    put(View(parts.scheme));
    put(":");
  }
  if (hasAuthority) put("//");
  if (hasUser) {
    put(View(parts.user));
    if (parts.password.length > 0) put(":");
    put(View(parts.password));
    put("@");
  }
  put(View(parts.host));
  if (hasPort) {
    // `digits10` is 9 for this type, and one more makes 10, the length of 4294967295, so
    // `to_chars` cannot run out of room.
    char digits[std::numeric_limits<uint32_t>::digits10 + 1];
    put(":");
    put({digits, std::to_chars(digits, std::end(digits), parts.port).ptr});
  }
  put(parts.path.length == 0 && hasAuthority ? "/" : View(parts.path));
  put(View(parts.query));
  put(View(parts.fragment));
}

}  // namespace

void VELKURLParts::SetSchemeID() {
  schemeID = scheme.length > 0 ? SchemeID::Other : SchemeID::None;
  for (const SchemeMapping& row : s_SchemeMappingTable) {
    // The comparison below covers only `scheme.length` characters. Without this test "http" would
    // also match the row of "https", and the later row would win.
    if (row.name.size() != scheme.length) continue;
    if (VELKStrNICmp(PieceOf(row.name).text, scheme.text, scheme.length) == 0) schemeID = row.id;
  }
}

// Goes by `schemeID`, not by the text of the scheme, so the id must be set first. Port 443 is the
// default for HTTPS but is written out for HTTP; port 0 means that there is none to write.
bool VELKURLParts::PortIsDefault() const {
  return port == 0 || std::ranges::any_of(s_SchemeMappingTable, [&](const SchemeMapping& row) {
           return row.id == schemeID && row.defaultPort == port;
         });
}

VELKURL::VELKURL(const VELKURLParts& parts) : VELKURL() { CreateFromComponents(parts); }

void VELKURL::CreateFromComponents(const VELKURLParts& parts) {
  uint32_t length = 1;
  Spell(parts, [&](std::string_view text) { length = AddSizes(length, PieceOf(text).length); });
  VELKURL result = Blank(length);
  unsigned char* out = result.GetCString();
  Spell(parts, [&](std::string_view text) { out = std::ranges::copy(text, out).out; });
  *out = '\0';
  *this = result;
}

void VELKURL::ParseIntoComponents(VELKURLParts* parts) const {
  miUrlParts cracked;
  // Throws before `parts` is touched, so a failed parse leaves it as it was.
  if (const YXFError error = miCrackUrl(Text(), &cracked)) ThrowExceptionFromNRCUErrorCode(error);
  parts->parsedText = *this;
  parts->url = *this;
  parts->scheme = PieceOf(kUrlScheme.Of(cracked));
  parts->user = PieceOf(kUrlUser.Of(cracked));
  parts->password = PieceOf(kUrlPassword.Of(cracked));
  parts->host = PieceOf(kUrlHost.Of(cracked));
  parts->port = static_cast<uint32_t>(cracked.port);
  parts->path = PieceOf(kUrlPath.Of(cracked));
  parts->query = PieceOf(kUrlQuery.Of(cracked));
  parts->fragment = PieceOf(kUrlFragment.Of(cracked));
  parts->SetSchemeID();
}

// Any exception counts as invalid, whatever its cause.
bool VELKURL::IsValid() const {
  try {
    VELKURLParts parts;
    ParseIntoComponents(&parts);
    return true;
  } catch (...) {
    return false;
  }
}

// An unknown scheme also makes a URL absolute, since its id is `Other`. Text that does not parse
// throws instead of answering false.
bool VELKURL::IsAbsolute() const {
  if (GetLength() == 0) return false;
  VELKURLParts parts;
  ParseIntoComponents(&parts);
  return parts.schemeID != SchemeID::None;
}

// The name is not copied and may be followed by a query, so it ends at `length`, not at a
// terminator. In path "/a/b.txt" the last slash is at 2, which gives "b.txt" and 5; "/a/" gives
// null and 0.
const unsigned char* VELKURL::ParseFileName(uint32_t* length) const {
  VELKURLParts parts;
  ParseIntoComponents(&parts);
  const std::string_view path = View(parts.path);
  const Piece name = PieceOf(path.substr(path.rfind('/') + 1));  // No slash, plus 1, is 0.
  *length = name.length;
  return name.length > 0 ? name.text : nullptr;
}
