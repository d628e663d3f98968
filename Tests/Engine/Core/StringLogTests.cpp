/*
 * Checks logging from the macros to the devices: line format, verbosity filtering and its control
 * by command line and console, ensure reports, rate limiting, fatal checks and long lines, plus
 * writing names into fixed buffers. Most tests put an FCapture on GLog, log something and compare
 * the lines it collected. The log category and the command line are shared by the tests, so those
 * that change them set them back before they end.
 */
#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogRateLimiter.h"
#include "Misc/CommandLine.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

// Shows Log and above by default but compiles in all levels, so Verbose lines are filtered at run
// time and can be switched on.
DEFINE_LOG_CATEGORY_STATIC(LogStringLogTests, Log, All);

namespace
{
// Captures what reaches GLog, formatted as the console shows it.
class FCapture : public FOutputDevice
{
public:
	// Registration lasts exactly as long as the object. GLog is handed this pointer, so the
	// destructor has to take it out before the object goes away.
	FCapture() { GLog->AddOutputDevice(this); }
	~FCapture() override { GLog->RemoveOutputDevice(this); }

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		Lines.Add(FormatLogLine(Verbosity, Category, V));
	}

	TArray<FString> Lines;
};
}

TEST(StringLogTests, LinesCarryCategoryAndVerbosity)
{
	FCapture Capture;
	UE_LOG(LogStringLogTests, Warning, TEXT("%d apples"), 3);
	UE_LOG(LogStringLogTests, Error, TEXT("bad %s"), TEXT("thing"));
	UE_LOG(LogStringLogTests, Display, TEXT("shown"));
	UE_LOG(LogStringLogTests, Log, TEXT("plain"));
	// Filtered out, so seven calls produce six lines. Lines at Log level carry no verbosity word,
	// and Logf adds no category either.
	UE_LOG(LogStringLogTests, Verbose, TEXT("hidden by default"));
	UE_LOG(LogTemp, Log, TEXT("temp"));
	GLog->Logf(TEXT("raw %d"), 1);

	const TArray<FString> Expected = {
		TEXT("LogStringLogTests: Warning: 3 apples"),
		TEXT("LogStringLogTests: Error: bad thing"),
		TEXT("LogStringLogTests: Display: shown"),
		TEXT("LogStringLogTests: plain"),
		TEXT("LogTemp: temp"),
		TEXT("raw 1"),
	};
	// Stops the test on a mismatch, since the loop below indexes both arrays by the same count.
	ASSERT_EQ(Capture.Lines.Num(), Expected.Num());
	for (int32 I = 0; I < Expected.Num(); ++I)
	{
		EXPECT_TRUE(Capture.Lines[I].Equals(Expected[I])) << *Capture.Lines[I];
	}
}

TEST(StringLogTests, VerbosityCanBeRaisedAndFound)
{
	FCapture Capture;
	FLogCategoryBase* Category = FLogCategoryBase::Find(FName(TEXT("LogStringLogTests")));
	ASSERT_EQ(Category, &LogStringLogTests);
	Category->SetVerbosity(ELogVerbosity::VeryVerbose);
	UE_LOG(LogStringLogTests, Verbose, TEXT("now visible"));
	// Error lets through errors and worse, so the warning below is dropped.
	Category->SetVerbosity(ELogVerbosity::Error);
	UE_LOG(LogStringLogTests, Warning, TEXT("now hidden"));
	UE_CLOG(true, LogStringLogTests, Error, TEXT("conditional"));
	UE_CLOG(false, LogStringLogTests, Error, TEXT("skipped"));
	// Comes before the assertions, so a failing one cannot leave the changed verbosity to later
	// tests.
	Category->ResetToDefault();
	ASSERT_EQ(Capture.Lines.Num(), 2);
	EXPECT_TRUE(Capture.Lines[0].Equals(TEXT("LogStringLogTests: Verbose: now visible")));
	EXPECT_TRUE(Capture.Lines[1].Equals(TEXT("LogStringLogTests: Error: conditional")));
	EXPECT_EQ(ParseLogVerbosityFromString(TEXT("warning")), ELogVerbosity::Warning);
}

TEST(StringLogTests, LogCmdsAndTheLogCommandSetVerbosityByNameAlsoForCategoriesMadeLater)
{
	const FString OldCommandLine = FCommandLine::Get();
	{
		FCapture Capture;
		// Setting the command line applies the switch at once. Of its four entries two are well
		// formed, one has an unknown verbosity and one has none; LogMadeLater names a category
		// that does not exist yet.
		FCommandLine::Set(TEXT("Map -frames=3 -LogCmds=\"LogStringLogTests Error, LogMadeLater verbose, LogBad Loud, LogOneWord\" -seed=2"));
		EXPECT_EQ(LogStringLogTests.GetVerbosity(), ELogVerbosity::Error);
		ASSERT_EQ(Capture.Lines.Num(), 2) << "one warning per entry that is not \"Category Verbosity\"";
		EXPECT_TRUE(Capture.Lines[0].Contains(TEXT("LogBad Loud")));
		EXPECT_TRUE(Capture.Lines[1].Contains(TEXT("LogOneWord")));
	}
	// A category made after the switch was read (a module loaded later) starts with what it asked.
	FLogCategory<ELogVerbosity::Warning, ELogVerbosity::All> MadeLater(TEXT("LogMadeLater"));
	// The remembered request wins over the Warning default the category was constructed with.
	EXPECT_EQ(MadeLater.GetVerbosity(), ELogVerbosity::Verbose);

	struct FCase
	{
		const TCHAR* Command;
		ELogVerbosity::Type Expected;
		const TCHAR* Reply;
	};
	const FCase Cases[] = {
		{TEXT("Log LogStringLogTests VeryVerbose"), ELogVerbosity::VeryVerbose, TEXT("LogStringLogTests VeryVerbose")},
		{TEXT("Log LogStringLogTests Shouting"), ELogVerbosity::VeryVerbose, TEXT("Log: Shouting is not a verbosity")},
		{TEXT("Log LogStringLogTests"), ELogVerbosity::VeryVerbose, TEXT("LogStringLogTests VeryVerbose")},
		{TEXT("Log LogStringLogTests NoLogging"), ELogVerbosity::NoLogging, TEXT("LogStringLogTests NoLogging")},
	};
	// The cases build on each other: the unknown word and the bare name both leave the VeryVerbose
	// set by the first.
	for (const FCase& Case : Cases)
	{
		FCapture Replies;
		EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(Case.Command, Replies, nullptr)) << Case.Command;
		EXPECT_EQ(LogStringLogTests.GetVerbosity(), Case.Expected) << Case.Command;
		// Replies is registered on GLog and also passed as the output device, so one line means
		// the reply did not arrive by both routes.
		ASSERT_EQ(Replies.Lines.Num(), 1) << Case.Command;
		EXPECT_TRUE(Replies.Lines[0].EndsWith(Case.Reply)) << *Replies.Lines[0];
	}
	FLogCategoryBase::SetVerbosityByName(LogStringLogTests.GetCategoryName(), ELogVerbosity::Log);
	FCommandLine::Set(*OldCommandLine);
}

TEST(StringLogTests, EnsureReportsOncePerSiteAndYieldsTheCondition)
{
	FCapture Capture;
	int32 Failures = 0;
	for (int32 I = 0; I < 3; ++I)
	{
		// The condition is false on all three passes and is yielded each time, but this one site
		// reports just the first.
		if (!ensureMsgf(I < 0, TEXT("pass %d"), I))
		{
			++Failures;
		}
	}
	EXPECT_TRUE(ensure(Failures == 3));
	EXPECT_EQ(Failures, 3);
	ASSERT_GE(Capture.Lines.Num(), 3);
	EXPECT_TRUE(Capture.Lines[0].Contains(TEXT("Ensure condition failed: I < 0")));
	EXPECT_TRUE(Capture.Lines[0].Contains(TEXT("pass 0")));
	// The one report carries the caller's stack, down through this test's own frame (in the test
	// program, which exports nothing, so named by its module and offset).
	char ExePath[4096] = {};
	// readlink writes no terminator; the zeroed buffer and the byte held back supply it.
	const ssize_t ExeLength = readlink("/proc/self/exe", ExePath, sizeof(ExePath) - 1);
	ASSERT_GT(ExeLength, 0);
	const FString ExeName = FPaths::GetCleanFilename(UTF8_TO_TCHAR(ExePath));
	bool bTestFrameSeen = false;
	// Everything after the first line has to be a stack frame, so a second report from the loop
	// would fail here. The reporting function's own frame must not show up either.
	for (int32 Index = 1; Index < Capture.Lines.Num(); ++Index)
	{
		EXPECT_TRUE(Capture.Lines[Index].Contains(TEXT("[Callstack] "))) << *Capture.Lines[Index];
		EXPECT_FALSE(Capture.Lines[Index].Contains(TEXT("EnsureFailed"))) << *Capture.Lines[Index];
		bTestFrameSeen |= Capture.Lines[Index].Contains(FString::Printf(TEXT("[Callstack] %s +0x"), *ExeName));
	}
	EXPECT_TRUE(bTestFrameSeen);
}

TEST(StringLogTests, RateLimiterLogsOnceAnIntervalAndCountsThoseHeldBack)
{
	FLogRateLimiter Limiter;
	struct FCall
	{
		double Now;
		bool bLogs;
		int32 HeldBack;
	};
	// HeldBack is checked only when the call logs.
	const FCall Calls[] = {
		{10.0, true, 0},
		{10.2, false, 0},
		{10.9, false, 0},
		{11.0, true, 2},
		{11.5, false, 0},
		{13.0, true, 1},
		// A clock that went back (a new world's) does not hold warnings back until it catches up.
		{0.1, true, 0},
		{0.5, false, 0},
	};
	// The call at 11.0 is a full second after 10.0, so it logs and reports the two held back at
	// 10.2 and 10.9. The one at 13.0 reports the one from 11.5, and after the clock goes back 0.5
	// is measured from 0.1.
	for (const FCall& Call : Calls)
	{
		// The -1 shows whether the limiter wrote the count: a call that is held back must leave it
		// alone.
		int32 HeldBack = -1;
		EXPECT_EQ(Limiter.ShouldLog(Call.Now, HeldBack), Call.bLogs) << Call.Now;
		EXPECT_EQ(HeldBack, Call.bLogs ? Call.HeldBack : -1) << Call.Now;
	}
}

TEST(StringLogTests, RateLimitedLinesCarryTheirArgumentsAndTheCountHeldBack)
{
	FCapture Capture;
	FLogRateLimiter Limiter;
	FLogRateLimiter Other;
	for (const double Now : {5.0, 5.1, 5.2, 6.5})
	{
		// 5.0 logs, 5.1 and 5.2 are held back, and 6.5 logs with a count of 2, which is appended
		// to the caller's own text.
		UE_LOG_RATE_LIMITED(Limiter, Now, LogStringLogTests, TEXT("refused call at %.1f of %s"), Now, TEXT("Server_Thing"));
	}
	// A line without arguments of its own, on a limiter of its own: its first one always logs.
	UE_LOG_RATE_LIMITED(Other, 5.2, LogStringLogTests, TEXT("refused a plain call"));

	const TArray<FString> Expected = {
		TEXT("LogStringLogTests: Warning: refused call at 5.0 of Server_Thing (0 more held back since the last warning)"),
		TEXT("LogStringLogTests: Warning: refused call at 6.5 of Server_Thing (2 more held back since the last warning)"),
		TEXT("LogStringLogTests: Warning: refused a plain call (0 more held back since the last warning)"),
	};
	ASSERT_EQ(Capture.Lines.Num(), Expected.Num());
	for (int32 I = 0; I < Expected.Num(); ++I)
	{
		EXPECT_TRUE(Capture.Lines[I].Equals(Expected[I])) << *Capture.Lines[I];
	}
}

TEST(StringLogDeathTest, FailedChecksAndFatalLogsAbort)
{
	// Each death check runs its statement in a child process, so the abort does not end this one.
	// The pattern is a regular expression, hence the escaped plus signs.
	EXPECT_DEATH(check(1 + 1 == 3), "Assertion failed: 1 \\+ 1 == 3");
	EXPECT_DEATH(checkf(false, TEXT("because %d"), 7), "because 7");
	EXPECT_DEATH(UE_LOG(LogStringLogTests, Fatal, TEXT("fatal %s"), TEXT("stop")), "fatal stop");
	// Runs outside a death check, so it must do nothing in this build; an active check would end
	// the test program.
	checkSlow(false);
}

// Short lines are built on the stack and long ones on the heap: either way stdout and every
// device get the same bytes, also across the stack buffer's edge.
TEST(StringLogTests, StdOutAndDevicesGetTheSameBytesWhateverTheLinesLength)
{
	// The line passes the stack line (28 + 5 characters around the body) at 989 to 991 and the
	// stack message (5 after it) at 1017 to 1019.
	for (const int32 Length : {0, 18, 988, 989, 990, 991, 1017, 1018, 1019, 1020, 5000})
	{
		const FString Body = FString::ChrN(Length, TEXT('x'));
		FCapture Capture;
		testing::internal::CaptureStdout();
		// The length comes after the body, so a line cut short at a buffer's edge would lose it.
		UE_LOG(LogStringLogTests, Warning, TEXT("%s|%d"), *Body, Length);
		// Capturing ends before the expectations, so their own output is not swallowed.
		const std::string Printed = testing::internal::GetCapturedStdout();
		const FString Expected = FString::Printf(TEXT("LogStringLogTests: Warning: %s|%d"), *Body, Length);
		ASSERT_EQ(Capture.Lines.Num(), 1) << Length;
		EXPECT_TRUE(Capture.Lines[0].Equals(Expected)) << Length;
		EXPECT_EQ(Printed, std::string(*Expected) + "\n") << Length;
	}
}

TEST(StringLogTests, NamesWriteIntoABufferWithTheirNumberAndCutToFit)
{
	// The macro turns the visible number 3 into the stored form, which is offset by one so that 0
	// can mean no number.
	const FName Numbered(TEXT("Door"), NAME_EXTERNAL_TO_INTERNAL(3));
	struct FCase
	{
		uint32 Size;
		const TCHAR* Written;
	};
	for (const FCase& Case : {FCase{64, TEXT("Door_3")}, FCase{7, TEXT("Door_3")}, FCase{6, TEXT("Door_")}, FCase{3, TEXT("Do")}, FCase{1, TEXT("")}})
	{
		TCHAR Buffer[64];
		std::memset(Buffer, '#', sizeof(Buffer));
		// Returns the full length of 6 even when the text is cut. Size includes the terminator: 7
		// just holds Door_3, 6 leaves room for Door_, and 1 for the terminator alone.
		EXPECT_EQ(Numbered.ToString(Buffer, Case.Size), 6u) << Case.Size;
		EXPECT_STREQ(Buffer, Case.Written) << Case.Size;
		// At size 64 the index would lie outside the array.
		if (Case.Size < 64)
		{
			EXPECT_EQ(Buffer[Case.Size], '#') << "nothing written past the buffer";
		}
	}
	// A null buffer of size 0 asks for the length without writing.
	EXPECT_EQ(Numbered.ToString(nullptr, 0), 6u);
	TCHAR None[8];
	EXPECT_EQ(FName().ToString(None, 8), 4u);
	EXPECT_STREQ(None, TEXT("None"));
}
