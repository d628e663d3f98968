#include <gtest/gtest.h>

#include <string>

#include "Containers/UnrealString.h"
#include "Serialization/JsonEventReader.h"

namespace
{
// Writes each event as a short word, so a case states the whole stream it expects.
class FRecordingHandler final : public FJsonEventReader::IHandler
{
public:
	explicit FRecordingHandler(int32 InStopAfter = MAX_int32)
		: StopAfter(InStopAfter)
	{
	}

	bool OnNull() override { return Record("n"); }
	bool OnBoolean(bool bValue) override { return Record(bValue ? "t" : "f"); }
	bool OnInteger(int64 Value) override { return Record("i" + std::to_string(Value)); }
	bool OnUnsigned(uint64 Value) override { return Record("u" + std::to_string(Value)); }
	bool OnFloat(double Value) override { return Record("d" + std::to_string(Value)); }
	bool OnString(std::string& Text) override { return Record("s:" + Text); }
	bool OnKey(std::string& Key) override { return Record("k:" + Key); }
	bool OnBeginObject() override { return Record("{"); }
	bool OnEndObject() override { return Record("}"); }
	bool OnBeginArray() override { return Record("["); }
	bool OnEndArray() override { return Record("]"); }
	void OnFailure(int64 Position, const char* Why) override
	{
		++Failures;
		FailurePosition = Position;
		FailureWhy = Why;
	}

	std::string Events;
	int32 Failures = 0;
	int64 FailurePosition = 0;
	std::string FailureWhy;

private:
	bool Record(const std::string& Event)
	{
		Events += Events.empty() ? Event : " " + Event;
		return ++Count < StopAfter;
	}

	int32 StopAfter;
	int32 Count = 0;
};

struct FReadCase
{
	const char* Text;
	int32 MaxDepth;
	int32 MaxLength;
	bool bRead;
	std::string Events;
	// -2: no failure is told.
	int64 FailurePosition;
	const char* WhyPart;
};
}

// What a text reads to, within which limits, and where and why it fails.
TEST(JsonEventReader, ReadsTheEventsOfATextWithinItsLimits)
{
	const FReadCase Cases[] = {
		{"{\"a\":[1,-2,2.5,true,false,null,\"x\"],\"b\":{}}", 256, MAX_int32, true, "{ k:a [ u1 i-2 d2.500000 t f n s:x ] k:b { } }", -2, ""},
		{"\"a\\u0000b\\n\"", 256, MAX_int32, true, std::string("s:a\0b\n", 6), -2, ""},
		// The nesting bound: containers open at once, not in all.
		{"[[1],[2]]", 2, MAX_int32, true, "[ [ u1 ] [ u2 ] ]", -2, ""},
		{"[[[1]]]", 2, MAX_int32, false, "[ [", -1, "nested too deeply"},
		{"{\"a\":{\"b\":{}}}", 2, MAX_int32, false, "{ k:a { k:b", -1, "nested too deeply"},
		// The length bound: a longer text is not read at all.
		{"[10]", 256, 4, true, "[ u10 ]", -2, ""},
		{"[100]", 256, 4, false, "", -1, "too long"},
		// Broken text: the place is the byte after the fault; events before it were told.
		{"[1,]", 256, MAX_int32, false, "[ u1", 4, "syntax error"},
		{"{\"a\" 1}", 256, MAX_int32, false, "{ k:a", 6, "syntax error"},
		{"1 2", 256, MAX_int32, false, "u1", 3, "syntax error"},
		{"", 256, MAX_int32, false, "", 1, "syntax error"},
		{"\"\xff\"", 256, MAX_int32, false, "", 2, "syntax error"},
		// A number too large for a double is refused, not read as infinite.
		{"[1e999]", 256, MAX_int32, false, "[", 6, "number overflow"},
	};
	for (const FReadCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		FRecordingHandler Handler;
		FJsonEventReader::FLimits Limits;
		Limits.MaxDepth = Case.MaxDepth;
		Limits.MaxLength = Case.MaxLength;
		EXPECT_EQ(FJsonEventReader::Read(FString(Case.Text), Handler, Limits), Case.bRead);
		EXPECT_EQ(Handler.Events, Case.Events);
		if (Case.FailurePosition == -2)
		{
			EXPECT_EQ(Handler.Failures, 0);
			continue;
		}
		EXPECT_EQ(Handler.Failures, 1);
		EXPECT_EQ(Handler.FailurePosition, Case.FailurePosition);
		EXPECT_NE(Handler.FailureWhy.find(Case.WhyPart), std::string::npos) << Handler.FailureWhy;
	}
}

// A handler's false ends the reading there, as a failure of the reading but not of the text.
TEST(JsonEventReader, AHandlerStopsTheReadingWithoutAFailure)
{
	FRecordingHandler Handler(3);
	EXPECT_FALSE(FJsonEventReader::Read(FString("[1,2,3,4]"), Handler));
	EXPECT_EQ(Handler.Events, "[ u1 u2");
	EXPECT_EQ(Handler.Failures, 0);
}
