/*
 * Draws 200 identifiers and checks the layout of each one, then that they all differ.
 */
#include "framework/kernel/utility/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using Vantrel::Utility::Guid;

namespace {

TEST(Guid, IsARandomVersionFourIdentifierOfThirtySixLowerCaseCharacters) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = Guid::NewGuid();
        ASSERT_EQ(guid.size(), 36u) << guid;
        for (std::size_t k = 0; k < guid.size(); ++k) {
            // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at these indexes: 32 digits and 4
            // hyphens make 36.
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                EXPECT_EQ(guid[k], '-') << guid;
            } else {
                EXPECT_TRUE((guid[k] >= '0' && guid[k] <= '9') || (guid[k] >= 'a' && guid[k] <= 'f')) << guid;
            }
        }
        EXPECT_EQ(guid[14], '4') << "version 4: " << guid;
        // The variant fixes the top two bits of this digit to 10, which leaves 8, 9, a and b.
        EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos) << "standard variant: " << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 200u) << "no two are the same";
}

} // namespace
