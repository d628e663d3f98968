/*
 * Runs the host's option parser on made-up argument lists and checks its three results: the typed
 * fields, the joined command line and the one-line error. ParseArgs feeds the tests, each with
 * fresh FHostOptions and error objects. Recognised values must land in their fields while the
 * arguments also stay in the command line, quoted so that they split back into the same tokens.
 */
#include "HostOptions.h"

#include "Misc/Parse.h"

#include <gtest/gtest.h>

namespace
{
	// Builds an argv as main would receive it and returns the parser's verdict. The strings are
	// literals, so the pointers stay valid during the call.
	bool ParseArgs(std::initializer_list<const char*> Args, FHostOptions& Out, FString& Error)
	{
		TArray<const char*> ArgV;
		// Slot 0 holds the program name. The command line checked below starts with the first real
		// argument, so this entry must not show up there.
		ArgV.Add("quillark");
		for (const char* Arg : Args)
		{
			ArgV.Add(Arg);
		}
		return FHostOptions::Parse(ArgV.Num(), ArgV.GetData(), Out, Error);
	}
}

TEST(FHostOptionsTest, ReadsTheHostOptionsAndKeepsTheRestInTheCommandLine)
{
	FHostOptions Options;
	FString Error;
	// Option names are given in mixed case on purpose: -contentdir and -SavedDir both reach their
	// fields.
	ASSERT_TRUE(ParseArgs({"Arena?listen", "-frames=3", "-ExecCmds=a 1; b", "-SavedDir=/tmp/s", "-contentdir=C", "-modulesdir=M",
		"-deltatime=0.5", "-realtime", "-InputScript=Content/InputScripts/ArenaSolo.txt", "-seed=-42", "-ShotFrames=30,2,30", "-ResX=3840", "-RunShots=0", "-ExitWhenRunEnds"}, Options, Error)) << *Error;

	EXPECT_EQ(Options.Frames, 3);
	EXPECT_EQ(Options.SavedDir, FString(TEXT("/tmp/s")));
	EXPECT_EQ(Options.ContentDir, FString(TEXT("C")));
	EXPECT_EQ(Options.ModulesDir, FString(TEXT("M")));
	EXPECT_FLOAT_EQ(Options.DeltaTime, 0.5f);
	EXPECT_TRUE(Options.bRealtime);
	EXPECT_EQ(Options.InputScript, FString(TEXT("Content/InputScripts/ArenaSolo.txt")));
	// The blanks on both sides make the match cover a whole token, so -seed=-421 would not pass.
	EXPECT_TRUE(Options.CommandLine.Contains(TEXT(" -seed=-42 ")));
	// 30,2,30 becomes {30, 2}: the repeat is dropped and the order of first appearance is kept,
	// not sorted.
	EXPECT_EQ(Options.ShotFrames, (TArray<int32>{30, 2}));
	EXPECT_TRUE(Options.CommandLine.Contains(TEXT(" -ResX=3840 "))) << "the engine reads the size";
	TArray<FString> Commands = Options.GetExecCommands();
	ASSERT_EQ(Commands.Num(), 2);
	EXPECT_EQ(Commands[0], FString(TEXT("a 1")));
	EXPECT_EQ(Commands[1], FString(TEXT("b")));
	// The value holds blanks, so it is wrapped in quotes after the equals sign: -ExecCmds=a 1; b
	// turns into -ExecCmds="a 1; b".
	EXPECT_TRUE(Options.CommandLine.StartsWith(TEXT("Arena?listen -frames=3 -ExecCmds=\"a 1; b\"")));
	EXPECT_TRUE(Options.CommandLine.EndsWith(TEXT("-ExitWhenRunEnds")));
	// False because -frames was given; the flag separates a chosen frame count from the default
	// one.
	EXPECT_FALSE(Options.bDefaultFrames);
}

TEST(FHostOptionsTest, DefaultsRunTheDefaultFramesAtSixtyFramesASecond)
{
	FHostOptions Options;
	FString Error;
	ASSERT_TRUE(ParseArgs({}, Options, Error));
	EXPECT_EQ(Options.Frames, FHostOptions::DefaultFrames);
	EXPECT_TRUE(Options.bDefaultFrames);
	EXPECT_FALSE(Options.bHelp);
	EXPECT_FLOAT_EQ(Options.DeltaTime, 1.f / 60.f);
	EXPECT_FALSE(Options.bRealtime);
	EXPECT_TRUE(Options.GetExecCommands().IsEmpty());
}

TEST(FHostOptionsTest, RejectsUnusableValuesWithOneLine)
{
	const char* const BadArgs[] = {"-frames=abc", "-frames=-1", "-frames=2.5", "-frames=", "-frames=+5", "-frames= 5", "-deltatime=0",
		"-deltatime=fast", "-deltatime=-1", "--frames=5", "--realtime", "-port=65536", "-port=-1", "-port=80x", "-port=", "-port=+80",
		"-port=0x50", "-PORT=999999", "-seed=", "-seed=1.5", "-seed=x", "-seed=--1", "-InputScript=", "-ShotFrames=", "-ShotFrames=30,x", "-ShotFrames=-1", "-ShotFrames=1,,2",
		"-ResX=0", "-ResX=20000", "-ResY=wide", "-RunShots=", "-RunShots=2", "-RunShots=off"};
	for (const char* Arg : BadArgs)
	{
		FHostOptions Options;
		FString Error;
		EXPECT_FALSE(ParseArgs({"Arena", Arg}, Options, Error)) << Arg;
		// The line starts with the option it refuses.
		const FString Option(Arg);
		// For -port=80x the error must begin with -port=, and for --realtime, which has no equals
		// sign, with the whole argument.
		const int32 Equals = Option.Find(TEXT("="));
		EXPECT_TRUE(Error.StartsWith(Equals == INDEX_NONE ? Option : Option.Left(Equals + 1))) << *Error;
		EXPECT_FALSE(Error.Contains(TEXT("\n"))) << Arg;
	}
	// 0 and 65535 are the two ends of the accepted range; 65536 and -1 are among the refused
	// values above.
	for (const char* Port : {"-port=0", "-port=7777", "-port=65535"})
	{
		FHostOptions Options;
		FString Error;
		EXPECT_TRUE(ParseArgs({Port}, Options, Error)) << *Error;
		EXPECT_EQ(Options.CommandLine, FString(Port));
	}
}

TEST(FHostOptionsTest, EveryArgumentStaysOneTokenOfTheCommandLine)
{
	// Arguments with quotes and blanks of their own: the joined line must split back into the
	// same arguments, so that none becomes the map to open or swallows the next.
	const char* const Args[] = {"-ExecCmds=Corvain.X \"7\"", "-ExecCmds=Say \"two words\"; B 1", "-RunMap=\"unclosed value", "-ResumeRun", "-RunMap=a\tb",
		"Arena?listen"};
	for (const char* Arg : Args)
	{
		SCOPED_TRACE(Arg);
		FHostOptions Options;
		FString Error;
		ASSERT_TRUE(ParseArgs({Arg, "-frames=1"}, Options, Error)) << *Error;
		TArray<FString> Tokens;
		const TCHAR* Stream = *Options.CommandLine;
		FString Token;
		// Splits the line with the engine's own tokenizer, without escape handling, since that is
		// how the joined line has to be readable.
		while (FParse::Token(Stream, Token, false))
		{
			Tokens.Add(Token);
		}
		// An unquoted blank or tab would give more than two tokens, and an unclosed quote would
		// swallow -frames=1 and give fewer.
		ASSERT_EQ(Tokens.Num(), 2) << *Options.CommandLine;
		EXPECT_EQ(Tokens[0].StartsWith(TEXT("-")), FString(Arg).StartsWith(TEXT("-")));
		EXPECT_EQ(Tokens[1], FString(TEXT("-frames=1")));
	}
	FHostOptions Options;
	FString Error;
	ASSERT_TRUE(ParseArgs({"-ExecCmds=Corvain.X \"7\""}, Options, Error));
	// The inner quotes around 7 survive the trip through quoting and come back as part of the
	// command.
	EXPECT_EQ(Options.GetExecCommands(), (TArray<FString>{TEXT("Corvain.X \"7\"")}));
}

// An option nobody reads is a typing error: one line names it and lists the options; -help in
// any of its spellings asks for the usage instead.
TEST(FHostOptionsTest, AnUnknownOptionIsRefusedWithTheListAndHelpIsAsked)
{
	struct FCase
	{
		const char* Arg;
		bool bParses;
		bool bHelp;
	};
	// -ini: with its colon is accepted while -inix is refused, so a known prefix alone is not
	// enough.
	const FCase Cases[] = {
		{"-framez=3", false, false},
		{"-custom", false, false},
		{"-nosound", true, false},
		{"-logcmds=LogAnalytics Log", true, false},
		{"-exitwhenrunends", true, false},
		{"-ini:Engine:[/Script/Engine.NetDriver]:ConnectionTimeout=5", true, false},
		{"-steam", true, false},
		{"-SteamBeaconPort=15000", true, false},
		{"-inix", false, false},
		{"-help", true, true},
		{"--help", true, true},
		{"-?", true, true},
		{"-HELP", true, true},
	};
	for (const FCase& Case : Cases)
	{
		FHostOptions Options;
		FString Error;
		EXPECT_EQ(ParseArgs({"Arena", Case.Arg}, Options, Error), Case.bParses) << Case.Arg;
		// A refused option must leave bHelp false, so the caller can tell an error from a request
		// for the usage.
		EXPECT_EQ(Options.bHelp, Case.bHelp) << Case.Arg;
		if (!Case.bParses)
		{
			EXPECT_TRUE(Error.StartsWith(FString(TEXT("unknown option ")) + Case.Arg + TEXT("; options: -frames, -seed,"))) << *Error;
			EXPECT_FALSE(Error.Contains(TEXT("\n"))) << Case.Arg;
		}
	}
	EXPECT_TRUE(FHostOptions::DescribeOptions().Contains(TEXT("-RunMap=FILE.svg")));
}
