// What `ambil` accepts as text: strict UTF-8, since the answer is a JSON string.

#include "perangkat/utf8_sah.h"

#include <gtest/gtest.h>

#include <string>

namespace pelanto {
namespace {

TEST(Utf8SahTest, TabelUrutanBita) {
    const struct {
        std::string bita;
        bool sah;
    } kasus[] = {
        {"", true},
        {"kasir", true},
        {std::string(1, '\0'), true},
        {"\xc3\xb1", true},                   // ñ
        {"\xe2\x82\xac", true},               // €
        {"\xed\x9f\xbf", true},               // U+D7FF, last before the surrogates
        {"\xee\x80\x80", true},               // U+E000, first after them
        {"\xf0\x9f\x8d\x9c", true},           // U+1F35C
        {"\xf4\x8f\xbf\xbf", true},           // U+10FFFF
        {"\x80", false},                      // continuation byte alone
        {"\xc3", false},                      // cut short
        {"\xe2\x82", false},                  // cut short
        {"\xf0\x9f\x8d", false},              // cut short
        {"\xc3\x28", false},                  // second byte not a continuation
        {"\xe2\x28\xac", false},
        {"\xf0\x9f\x28\x9c", false},
        {"\xc0\x80", false},                  // overlong NUL
        {"\xc1\xbf", false},                  // overlong
        {"\xe0\x9f\xbf", false},              // overlong three-byte form
        {"\xf0\x8f\xbf\xbf", false},          // overlong four-byte form
        {"\xed\xa0\x80", false},              // U+D800, a surrogate
        {"\xed\xbf\xbf", false},              // U+DFFF
        {"\xf4\x90\x80\x80", false},          // U+110000
        {"\xf5\x80\x80\x80", false},
        {"\xff", false},
        {"\xfe\xff", false},
        {"ok\xe2\x82\xac" "ok\xc3", false},  // the fault at the very end
    };
    for (const auto& c : kasus) {
        SCOPED_TRACE(::testing::PrintToString(c.bita));
        const auto* p = reinterpret_cast<const std::uint8_t*>(c.bita.data());
        EXPECT_EQ(utf8_sah({p, c.bita.size()}), c.sah);
    }
}

}  // namespace
}  // namespace pelanto
