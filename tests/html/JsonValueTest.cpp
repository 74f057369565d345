/*
 * Checks the JSON value type in both directions, text to tree and tree to text, and the Base64
 * decoder next to it. Parse and DecodeBase64 report success as a bool and hand their result back
 * through the second argument. The success cases therefore assert the bool before they look at
 * that argument.
 */
#include "html/Base64.h"
#include "html/JsonValue.h"

#include <gtest/gtest.h>

using html::JsonValue;

TEST(JsonValue, ParsesProtocolMessages)
{
    JsonValue message;
    ASSERT_TRUE(JsonValue::Parse(R"({"id":7,"result":{"data":"aGk=","list":[1,2.5,-3e2,true,null]},"x":false})", message));
    EXPECT_EQ(message["id"].AsInt(), 7);
    EXPECT_EQ(message["result"]["data"].AsString(), "aGk=");
    EXPECT_EQ(message["result"]["list"].Size(), 5u);
    EXPECT_DOUBLE_EQ(message["result"]["list"][1].AsNumber(), 2.5);
    EXPECT_DOUBLE_EQ(message["result"]["list"][2].AsNumber(), -300.0);
    EXPECT_TRUE(message["result"]["list"][3].AsBool());
    EXPECT_TRUE(message["result"]["list"][4].IsNull());
    // An absent key reads as null, and that null can be indexed again, so a chain of lookups needs
    // no check at each step.
    EXPECT_TRUE(message["missing"]["deeper"].IsNull());
    EXPECT_FALSE(message.Has("error"));
}

TEST(JsonValue, StringEscapesBothWays)
{
    JsonValue value;
    // The pair d83d, de00 joins to 0x10000 + (0x3d << 10) + 0x200 = U+1F600, four bytes in UTF-8.
    ASSERT_TRUE(JsonValue::Parse(R"("a\"b\\c\n\u00e9\ud83d\ude00\/")", value));
    EXPECT_EQ(value.AsString(), "a\"b\\c\n\xC3\xA9\xF0\x9F\x98\x80/");
    EXPECT_EQ(JsonValue(std::string("q\"\\\n\x01<\xC3\xA9>")).Serialize(), "\"q\\\"\\\\\\n\\u0001<\xC3\xA9>\"");
    JsonValue lone;
    // A high surrogate with no partner becomes U+FFFD, and the x after it survives.
    ASSERT_TRUE(JsonValue::Parse(R"("\ud800x")", lone));
    EXPECT_EQ(lone.AsString(), "\xEF\xBF\xBDx");
}

TEST(JsonValue, BuildsAndWritesInOrder)
{
    JsonValue command = JsonValue::MakeObject();
    command.Set("id", 3).Set("method", "Page.enable").Set("params", JsonValue::MakeObject().Set("on", true));
    // Setting a key again replaces its value in place, so id stays first.
    command.Set("id", 4);
    EXPECT_EQ(command.Serialize(), R"({"id":4,"method":"Page.enable","params":{"on":true}})");
    EXPECT_EQ(JsonValue::MakeArray().Append(0.5).Append(JsonValue()).Serialize(), "[0.5,null]");
    JsonValue back;
    ASSERT_TRUE(JsonValue::Parse(command.Serialize(), back));
    EXPECT_EQ(back.Serialize(), command.Serialize());
}

TEST(JsonValue, RefusesMalformedText)
{
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "\"open", "tru", "1 2", "{\"a\":1,}", "\"\\x\"", "\"\\u12\""}) {
        // Starts as 5 so that the null check proves a failed Parse resets its output.
        JsonValue value = JsonValue(5);
        EXPECT_FALSE(JsonValue::Parse(text, value)) << text;
        EXPECT_TRUE(value.IsNull()) << text;
    }
    std::string deep(1000, '[');
    JsonValue value;
    EXPECT_FALSE(JsonValue::Parse(deep, value));
}

TEST(Base64, Decodes)
{
    std::string bytes;
    ASSERT_TRUE(html::DecodeBase64("iVBORw0KGgo=", bytes));
    EXPECT_EQ(bytes, std::string("\x89PNG\r\n\x1a\n", 8));
    ASSERT_TRUE(html::DecodeBase64("YQ", bytes));
    EXPECT_EQ(bytes, "a");
    ASSERT_TRUE(html::DecodeBase64("", bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(html::DecodeBase64("a*b=", bytes));
    EXPECT_FALSE(html::DecodeBase64("YQ==YQ", bytes));
}
