/*
 * Exercises the automation protocol from raw bytes up to finished replies. Bytes go through the
 * framing, which cuts them into command texts; the command manager parses such a text, finds the
 * registered command and returns a reply text, which the tests parse again to check its members.
 * The JSON helper and the connection are tested on their own, without a socket or a tool attached.
 * The tests share no state beyond the small helpers at the top, so they can run in any order.
 */
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Game/Automation/DebugCommands_Interface.h"
#include "Game/Automation/DebugCommandsManager.h"
#include "Game/Automation/QPACommandFraming.h"
#include "Game/Automation/QPAConnection.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// Deserialize's result is dropped on purpose: text that does not parse to an object leaves the
	// pointer null, so IsValid on the result tells the two apart.
	TSharedPtr<FJsonObject> Parse(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object);
		return Object;
	}

	// Answers with one member so a reply shows the command ran and what it was given.
	class FEchoCommand : public IDebugCommands_Interface
	{
	public:
		virtual bool Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply) override
		{
			++Runs;
			QPAJsonHelper::SetCommand(Reply, TEXT("GetSceneInfo"));
			QPAJsonHelper::SetNumber(Reply, TEXT("Seen"), Runs);
			return true;
		}
		// Counts the calls to Action. Tests compare it to prove that refused or malformed requests
		// never reached the command, which the reply text alone would not show.
		int32 Runs = 0;
	};

	// Feeds the bytes in a single Append to a fresh framing, then drains Next until it returns
	// false. Bytes of an unfinished command produce no entry, so they show up as a shorter list.
	std::vector<std::string> Frame(const std::string& Received)
	{
		FQPACommandFraming Framing;
		EXPECT_TRUE(Framing.Append(reinterpret_cast<const uint8*>(Received.data()), static_cast<int32>(Received.size())));
		std::vector<std::string> Commands;
		FString Command;
		while (Framing.Next(Command))
		{
			Commands.push_back(Command.ToStdString());
		}
		return Commands;
	}
}

TEST(QPAJsonHelper, ReadsVectorsAndRotationsInBothForms)
{
	struct FCase
	{
		const char* Member;
		bool bRead;
		FVector Expected;
	};
	// Array members that are not numbers are skipped, so [1,"x",2,3] gives 1, 2, 3. In the string
	// form empty pieces are dropped, and a piece is read up to its first unusable character:
	// "200abc" gives 200 and "x" gives 0. Fewer than three components fail, and so does 1e39,
	// which is beyond the float range of about 3.4e38.
	const FCase Cases[] = {
		{R"([1,"x",2,3])", true, FVector(1.f, 2.f, 3.f)},
		{R"("1,,2,3")", true, FVector(1.f, 2.f, 3.f)},
		{R"(" 100, 200abc ,x")", true, FVector(100.f, 200.f, 0.f)},
		{R"("1,2")", false, FVector::ZeroVector},
		{R"([1,2])", false, FVector::ZeroVector},
		{R"(7)", false, FVector::ZeroVector},
		{R"("1e39,0,0")", false, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		const TSharedPtr<FJsonObject> Object = Parse(FString(std::string("{\"V\":") + Case.Member + "}"));
		ASSERT_TRUE(Object.IsValid()) << Case.Member;
		// Starts at 9,9,9 so the failing cases prove that the output is set to zero, not left as
		// it was.
		FVector Value(9.f, 9.f, 9.f);
		EXPECT_EQ(QPAJsonHelper::GetVector(Object, TEXT("V"), Value), Case.bRead) << Case.Member;
		EXPECT_EQ(Value, Case.Expected) << Case.Member;
	}
	FVector Value;
	EXPECT_FALSE(QPAJsonHelper::GetBugList(Parse(TEXT(R"({"V":"1,2,3"})")), TEXT("V"), Value)) << "the bug list takes arrays only";

	FRotator Rotation;
	// The three numbers are a direction, not angles: [0,1,0] points along Y, a yaw of 90 degrees,
	// and [1,0,1] rises as much as it goes forward, a pitch of 45. RotationToDirection is the way
	// back, from yaw 90 to the Y axis.
	ASSERT_TRUE(QPAJsonHelper::GetRotation(Parse(TEXT(R"({"R":[0,1,0]})")), TEXT("R"), Rotation));
	EXPECT_NEAR(Rotation.Yaw, 90.f, 1e-4f);
	EXPECT_NEAR(Rotation.Pitch, 0.f, 1e-4f);
	ASSERT_TRUE(QPAJsonHelper::GetRotation(Parse(TEXT(R"({"R":[1,0,1]})")), TEXT("R"), Rotation));
	EXPECT_NEAR(Rotation.Pitch, 45.f, 1e-4f);
	const FVector Direction = QPAJsonHelper::RotationToDirection(FRotator(0.f, 90.f, 0.f));
	EXPECT_TRUE(Direction.Equals(FVector(0.f, 1.f, 0.f), 1e-5f));
}

TEST(DebugCommandsManager, AnswersKnownUnknownAndMalformedRequests)
{
	DebugCommandsManager Manager;
	FEchoCommand Echo;
	FEchoCommand Second;
	ASSERT_TRUE(Manager.AddCommandClass(TEXT("GetSceneInfo"), &Echo));
	// The name differs just in case, so it counts as a duplicate and must not replace the first
	// command.
	Manager.AddCommandClass(TEXT("GETSCENEINFO"), &Second);
	EXPECT_EQ(Manager.GetCommand(TEXT("getsceneinfo")), &Echo) << "the first registration stays";

	// The request names the command in lower case and the reply carries the spelling the command
	// wrote, so the lookup ignores case. The negative time is there to be replaced by a measured
	// one.
	const FString Reply = Manager.ProcessCommand(TEXT(R"({"Header":{"CommandProcessTime":-5,"Extra":"kept"},"Body":{"Command":"getsceneinfo"}})"));
	// Pins the exact text layout: CRLF line ends, tab indents, and the process time as the first
	// header member even though the request also sent another one.
	EXPECT_TRUE(Reply.StartsWith(TEXT("{\r\n\t\"Header\": {\r\n\t\t\"CommandProcessTime\": "))) << *Reply;
	const TSharedPtr<FJsonObject> Known = Parse(Reply);
	ASSERT_TRUE(Known.IsValid());
	EXPECT_GE(Known->GetObjectField(TEXT("Header"))->GetNumberField(TEXT("CommandProcessTime")), 0.0) << "an old time is overwritten";
	EXPECT_EQ(Known->GetObjectField(TEXT("Header"))->GetStringField(TEXT("Extra")), TEXT("kept"));
	EXPECT_EQ(Known->GetObjectField(TEXT("Body"))->GetStringField(TEXT("Command")), TEXT("GetSceneInfo"));
	EXPECT_TRUE(Known->GetBoolField(TEXT("Success")));

	// An unknown command gets its own header and body back with an error added. No process time
	// appears, since nothing was run.
	const TSharedPtr<FJsonObject> Unknown = Parse(Manager.ProcessCommand(TEXT(R"({"Header":{"InstanceId":"a"},"Body":{"Command":"NoSuch","Arg":3}})")));
	ASSERT_TRUE(Unknown.IsValid());
	EXPECT_FALSE(Unknown->GetObjectField(TEXT("Header"))->HasField(TEXT("CommandProcessTime")));
	EXPECT_EQ(Unknown->GetObjectField(TEXT("Header"))->GetStringField(TEXT("InstanceId")), TEXT("a"));
	EXPECT_EQ(Unknown->GetObjectField(TEXT("Body"))->GetNumberField(TEXT("Arg")), 3.0);
	EXPECT_EQ(Unknown->GetStringField(TEXT("Error")), TEXT("Command Not Found !!!!!"));
	EXPECT_FALSE(Unknown->GetBoolField(TEXT("Success")));

	// In turn: no header, a header that is not an object, no command, a command that is not a
	// string, a body that is not an object, text that is not JSON, and a JSON array at the top.
	// The reply is the same plain sentence for them, not a JSON object.
	const TCHAR* Malformed[] = {
		TEXT(R"({"Body":{"Command":"GetSceneInfo"}})"),
		TEXT(R"({"Header":"h","Body":{"Command":"GetSceneInfo"}})"),
		TEXT(R"({"Header":{},"Body":{}})"),
		TEXT(R"({"Header":{},"Body":{"Command":7}})"),
		TEXT(R"({"Header":{},"Body":"x"})"),
		TEXT("not json"),
		TEXT("[1,2]"),
	};
	for (const TCHAR* Text : Malformed)
	{
		EXPECT_EQ(Manager.ProcessCommand(Text), TEXT("Invalid JSON formatted Command")) << Text;
	}
	// The one run is the valid request above; the malformed texts that name a real command did not
	// start it.
	EXPECT_EQ(Echo.Runs, 1);
}

TEST(DebugCommandsManager, ATokenIsRequiredOnceSetAndNeverEchoed)
{
	DebugCommandsManager Manager;
	FEchoCommand Echo;
	Manager.AddCommandClass(TEXT("GetSceneInfo"), &Echo);
	Manager.SetRequiredToken(TEXT("s3cret"));
	// The token is missing, one character short, one character too long, and a number instead of a
	// string. The middle two rule out a comparison that accepts a matching prefix.
	const TCHAR* Refused[] = {
		TEXT(R"({"Header":{},"Body":{"Command":"GetSceneInfo"}})"),
		TEXT(R"({"Header":{"Token":"s3cre"},"Body":{"Command":"GetSceneInfo"}})"),
		TEXT(R"({"Header":{"Token":"s3cret!"},"Body":{"Command":"GetSceneInfo"}})"),
		TEXT(R"({"Header":{"Token":5},"Body":{"Command":"GetSceneInfo"}})"),
	};
	for (const TCHAR* Text : Refused)
	{
		const FString Reply = Manager.ProcessCommand(Text);
		const TSharedPtr<FJsonObject> Object = Parse(Reply);
		ASSERT_TRUE(Object.IsValid()) << Text;
		EXPECT_EQ(Object->GetStringField(TEXT("Error")), TEXT("Unauthorised")) << Text;
		EXPECT_FALSE(Object->GetBoolField(TEXT("Success"))) << Text;
		// Searches for the shortened form, which is also the start of the full token, so one check
		// catches an echo of either.
		EXPECT_FALSE(Reply.Contains(TEXT("s3cre"))) << Text;
	}
	EXPECT_EQ(Echo.Runs, 0) << "nothing runs without the token";

	const FString Reply = Manager.ProcessCommand(TEXT(R"({"Header":{"Token":"s3cret"},"Body":{"Command":"GetSceneInfo"}})"));
	EXPECT_EQ(Echo.Runs, 1);
	EXPECT_TRUE(Parse(Reply)->GetBoolField(TEXT("Success")));
	// The header is otherwise handed back to the sender, so the token has to be removed on success
	// as well.
	EXPECT_FALSE(Reply.Contains(TEXT("s3cret"))) << *Reply;
}

TEST(QPACommandFraming, CutsWholeDocumentsOutOfWhatArrives)
{
	using FCommands = std::vector<std::string>;
	struct FCase
	{
		std::string Received;
		FCommands Expected;
	};
	// Built by count because a "\0" literal would be taken as an empty C string and add nothing to
	// the concatenation.
	const std::string Nul(1, '\0');
	// Whitespace, NUL bytes and the {EOC} marker between documents are dropped. Braces and escaped
	// quotes inside a string do not change the nesting depth. An unclosed document yields nothing.
	// Text ahead of a brace comes out as a command of its own, so the manager can answer it as
	// invalid. A byte outside ASCII becomes one question mark, so the two bytes C3 A9 give two.
	const FCase Cases[] = {
		{R"({"a":1}{"b":2})", {R"({"a":1})", R"({"b":2})"}},
		{" \r\n{\"a\":1}" + Nul + "{EOC}\t{\"b\":{\"c\":[1,{}]}}", {R"({"a":1})", R"({"b":{"c":[1,{}]}})"}},
		{R"({"s":"}{\"]"} )", {R"({"s":"}{\"]"})"}},
		{R"({"a":1)", {}},
		{"not json {\"a\":1}", {"not json ", R"({"a":1})"}},
		{"\xC3\xA9{\"\xFF\":1}", {"??", R"({"?":1})"}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Frame(Case.Received), Case.Expected) << Case.Received;
	}

	// A command split over reads is answered once it is whole, and only then.
	FQPACommandFraming Framing;
	const std::string Whole = R"({"Header":{},"Body":{"Command":"x","S":"a}b"}})";
	FString Command;
	// Next is asked before the byte is added, so it is tried with nothing buffered and then with
	// each incomplete prefix. The brace inside "a}b" must not end the command early.
	for (size_t Index = 0; Index < Whole.size(); ++Index)
	{
		EXPECT_FALSE(Framing.Next(Command)) << Index;
		Framing.Append(reinterpret_cast<const uint8*>(&Whole[Index]), 1);
	}
	ASSERT_TRUE(Framing.Next(Command));
	EXPECT_EQ(Command.ToStdString(), Whole);
	EXPECT_FALSE(Framing.Next(Command));

	// Past the bound nothing more is kept.
	FQPACommandFraming Bounded;
	// The opening text is 6 characters long, so the string fills the buffer to exactly MaxBytes.
	// That much is accepted, and one byte more is refused without changing the count.
	const std::string Open = "{\"a\":\"" + std::string(FQPACommandFraming::MaxBytes - 6, 'x');
	EXPECT_TRUE(Bounded.Append(reinterpret_cast<const uint8*>(Open.data()), static_cast<int32>(Open.size())));
	const uint8 More[] = {'y'};
	EXPECT_FALSE(Bounded.Append(More, 1));
	EXPECT_EQ(Bounded.GetBufferedBytes(), FQPACommandFraming::MaxBytes);
}

TEST(QPAConnection, NamesItsStates)
{
	QPAConnection Connection(nullptr, TEXT("Test_Command"), 0, false);
	struct FCase
	{
		int32 State;
		const TCHAR* Name;
	};
	// Values 0 to 5 have names; 6 and -1 lie just outside the range at either end and must fall
	// back to a text instead of indexing past a table.
	const FCase Cases[] = {
		{0, TEXT("Invalid Socket State")},
		{1, TEXT("Create Socket State")},
		{2, TEXT("Connection Listener State")},
		{3, TEXT("Connection Wait State")},
		{4, TEXT("Socket Wait State")},
		{5, TEXT("Socket ShutDown State")},
		{6, TEXT("Invalid State")},
		{-1, TEXT("Invalid State")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Connection.GetStateString(static_cast<eConnectionStates>(Case.State)), Case.Name) << Case.State;
	}
	EXPECT_EQ(Connection.GetStatusString(), TEXT("Not Connected"));
	EXPECT_EQ(Connection.SendResponse(TEXT("x")), -1) << "nothing is queued without a tool";
}
