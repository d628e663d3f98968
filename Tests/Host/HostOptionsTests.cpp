#include "HostOptions.h"

#include <gtest/gtest.h>

namespace
{
	bool ParseArgs(std::initializer_list<const char*> Args, FHostOptions& Out, FString& Error)
	{
		TArray<const char*> ArgV;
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
	ASSERT_TRUE(ParseArgs({"Arena?listen", "-frames=3", "-ExecCmds=a 1; b", "-SavedDir=/tmp/s", "-contentdir=C", "-modulesdir=M",
		"-deltatime=0.5", "-realtime", "-custom"}, Options, Error)) << *Error;

	EXPECT_EQ(Options.Frames, 3);
	EXPECT_EQ(Options.SavedDir, FString(TEXT("/tmp/s")));
	EXPECT_EQ(Options.ContentDir, FString(TEXT("C")));
	EXPECT_EQ(Options.ModulesDir, FString(TEXT("M")));
	EXPECT_FLOAT_EQ(Options.DeltaTime, 0.5f);
	EXPECT_TRUE(Options.bRealtime);
	TArray<FString> Commands = Options.GetExecCommands();
	ASSERT_EQ(Commands.Num(), 2);
	EXPECT_EQ(Commands[0], FString(TEXT("a 1")));
	EXPECT_EQ(Commands[1], FString(TEXT("b")));
	EXPECT_TRUE(Options.CommandLine.StartsWith(TEXT("Arena?listen -frames=3 -ExecCmds=\"a 1; b\"")));
	EXPECT_TRUE(Options.CommandLine.EndsWith(TEXT("-custom")));
}

TEST(FHostOptionsTest, DefaultsRunUntilQuitAtSixtyFramesASecond)
{
	FHostOptions Options;
	FString Error;
	ASSERT_TRUE(ParseArgs({}, Options, Error));
	EXPECT_LT(Options.Frames, 0);
	EXPECT_FLOAT_EQ(Options.DeltaTime, 1.f / 60.f);
	EXPECT_FALSE(Options.bRealtime);
	EXPECT_TRUE(Options.GetExecCommands().IsEmpty());
}

TEST(FHostOptionsTest, RejectsUnusableValuesWithOneLine)
{
	const char* const BadArgs[] = {"-frames=abc", "-frames=-1", "-frames=2.5", "-frames=", "-deltatime=0", "-deltatime=fast", "-deltatime=-1"};
	for (const char* Arg : BadArgs)
	{
		FHostOptions Options;
		FString Error;
		EXPECT_FALSE(ParseArgs({Arg}, Options, Error)) << Arg;
		EXPECT_FALSE(Error.IsEmpty()) << Arg;
		EXPECT_FALSE(Error.Contains(TEXT("\n"))) << Arg;
	}
}
