/*
 * Parses URL-encoded form bodies and checks both the decoded fields and the refusals, which return
 * no form and leave a message in the error string.
 */
#include "server/FormBody.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using server::FormBody;

TEST(FormBody, DecodesFieldsInOrder)
{
    std::string error;
    // The body is split before it is decoded, so %3D and %26 end up inside the value "k=1&"
    // instead of starting a new field.
    const auto form = FormBody::Parse("name=%E5%A4%AA+x&uuid=&api_key=k%3D1%26", error);
    ASSERT_TRUE(form) << error;
    ASSERT_EQ(form->Fields().size(), 3u);
    EXPECT_EQ(form->Fields()[0], (FormBody::Field{"name", "\xE5\xA4\xAA x"}));
    // A field sent empty is found as "", while an absent one gives a null pointer.
    EXPECT_EQ(*form->Find("uuid"), "");
    EXPECT_EQ(*form->Find("api_key"), "k=1&");
    EXPECT_EQ(form->Find("pass"), nullptr);
}

TEST(FormBody, EmptyBodyHasNoFields)
{
    std::string error;
    const auto form = FormBody::Parse("", error);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->Fields().empty());
}

TEST(FormBody, RefusesMalformedBodies)
{
    std::string tooMany;
    // Counting up to and including MaxFields makes one field too many. The names differ, so the
    // body is not refused as a duplicate.
    for (int i = 0; i <= static_cast<int>(FormBody::MaxFields); ++i) tooMany += "f" + std::to_string(i) + "=1&";
    // A trailing & is refused on its own account and would hide the check of the count.
    tooMany.pop_back();
    for (const std::string& body :
         {std::string("a"), std::string("=1"), std::string("a=1&"), std::string("a=1&&b=2"), std::string("a=%zz"),
          std::string("a=%4"), std::string("a=%C3%28"), std::string("a=1&a=2"), std::string("%00=1&%=2"), tooMany}) {
        std::string error;
        EXPECT_FALSE(FormBody::Parse(body, error)) << body;
        EXPECT_FALSE(error.empty()) << body;
    }
}

}  // namespace
