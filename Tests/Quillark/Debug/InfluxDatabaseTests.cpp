/*
 * Checks the metrics writer from the percentile arithmetic up to real HTTP requests. Most tests
 * drive a UTestInfluxDatabase by hand: Tick advances its clocks, lines gather in the pending
 * batch, and a batch that is due lands in SentBatches instead of on the network. The fixture roots
 * each writer it makes and shuts it down afterwards, since the tests keep plain pointers to
 * objects the garbage collector could take. The transport tests at the end use the real Send
 * against a loopback server and pump the HTTP module until the answer is in. Engine thread times
 * and the command line belong to the whole process, so what a test changes there is put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "DebugTestTypes.h"
#include "Game/Debug/InfluxPerformanceTracker.h"
#include "Http/HttpTestTicker.h"
#include "Http/LoopbackHttpServer.h"
#include "Logging/CapturedLog.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/DateTime.h"
#include "Misc/EngineVersion.h"
#include "RenderCore.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Splits at each newline and keeps empty pieces: "a\nb" gives "a" and "b", a trailing newline
// would add an empty last entry, and an empty batch gives one empty line. The size is therefore
// never 0, and a count of lines also proves that no stray newline is present.
std::vector<std::string> SplitLines(const FString& Batch)
{
	std::vector<std::string> Lines;
	std::string Text = Batch.ToStdString();
	size_t Start = 0;
	for (size_t Newline = Text.find('\n'); Newline != std::string::npos; Newline = Text.find('\n', Start))
	{
		Lines.push_back(Text.substr(Start, Newline - Start));
		Start = Newline + 1;
	}
	Lines.push_back(Text.substr(Start));
	return Lines;
}

// A line without its timestamp (the last space and what follows it).
std::string WithoutTimestamp(const std::string& Line)
{
	return Line.substr(0, Line.rfind(' '));
}

// Gives each thread its own power-of-two share of the frame, so a series filled from the wrong
// field shows up: 0.016 s gives 0.008 game, 0.004 render, 0.002 RHI and 0.001 GPU.
FFrameData InfluxFrame(double Seconds)
{
	FFrameData Data;
	Data.TrueDeltaSeconds = Seconds;
	Data.GameThreadTimeSeconds = Seconds / 2;
	Data.RenderThreadTimeSeconds = Seconds / 4;
	Data.RHIThreadTimeSeconds = Seconds / 8;
	Data.GPUTimeSeconds = Seconds / 16;
	return Data;
}

// Owns the writers of one test. They stay rooted until TearDown, so a test may hold the raw
// pointer throughout.
class InfluxDatabaseTest : public ::testing::Test
{
protected:
	UTestInfluxDatabase* MakeWriter(bool bEnabled)
	{
		UTestInfluxDatabase* Writer = NewObject<UTestInfluxDatabase>(GetTransientPackage());
		Writer->AddToRoot();
		// Has to come before Initialize, which makes the performance tracker only for an enabled
		// writer; switching the flag on later leaves the writer without one.
		Writer->bEnabled = bEnabled;
		Writer->Initialize();
		Writers.push_back(Writer);
		return Writer;
	}

	virtual void TearDown() override
	{
		for (UTestInfluxDatabase* Writer : Writers)
		{
			// A test may already have called Shutdown itself, so a second call has to be harmless.
			Writer->Shutdown();
			Writer->RemoveFromRoot();
		}
		// These are engine globals that the per-second figures read; values left here would leak
		// into the next test's lines.
		GGameThreadTime = GRenderThreadTime = GRHIThreadTime = 0;
	}

	std::vector<UTestInfluxDatabase*> Writers;
};
}

TEST(InfluxPercentile, SelectsTheKthSmallestOfACopy)
{
	struct FCase
	{
		std::vector<float> Samples;
		int32 Percentile;
		float Expected;
	};
	// The chosen index is Percentile * (Count - 1) / 100 in integer arithmetic, counted from the
	// smallest. Two samples at 95 give 95 * 1 / 100 = 0, the smaller one; ten samples at 95 give
	// 855 / 100 = 8, the ninth smallest. An empty series has nothing to select and gives -1.
	const FCase Cases[] = {
		{{}, 95, -1.0f},
		{{7.5f}, 95, 7.5f},
		{{7.5f}, 0, 7.5f},
		{{3.0f, 2.0f}, 95, 2.0f},
		{{10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 95, 9.0f},
		{{10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 100, 10.0f},
		{{10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 0, 1.0f},
		{{4, 4, 4, 1, 4}, 50, 4.0f},
		// Percentiles outside 0..100 select the ends, never outside the samples.
		{{3, 1, 2}, 250, 3.0f},
		{{3, 1, 2}, -5, 1.0f},
	};
	for (const FCase& Case : Cases)
	{
		TArray<float> Samples;
		for (float Sample : Case.Samples)
		{
			Samples.Add(Sample);
		}
		EXPECT_FLOAT_EQ(FInfluxPerformanceTracker::GetPercentileValue(Samples, Case.Percentile), Case.Expected)
			<< Case.Samples.size() << " samples at " << Case.Percentile;
	}
}

// Against a sort, over shuffled series with many repeats (the partition's equal-key paths).
TEST(InfluxPercentile, AgreesWithASortOnRandomSeries)
{
	// A fixed seed, with the raw generator output reduced by modulo, gives the same series on
	// every run and platform, so a failing round can be repeated.
	std::mt19937 Random(11);
	for (int Round = 0; Round < 300; ++Round)
	{
		const int Count = 1 + static_cast<int>(Random() % 200);
		std::vector<float> Values(Count);
		for (float& Value : Values)
		{
			// Even rounds draw from five values only, which makes long runs of equal keys; odd
			// rounds draw from a thousand.
			Value = static_cast<float>(Random() % (Round % 2 == 0 ? 5 : 1000));
		}
		const int32 Percentile = static_cast<int32>(Random() % 101);
		// Filled before the sort below, so the function gets the values in their random order and
		// the sorted vector serves only as the reference.
		TArray<float> Samples;
		for (float Value : Values)
		{
			Samples.Add(Value);
		}
		std::sort(Values.begin(), Values.end());
		// With 200 values at the 95th percentile the index is 95 * 199 / 100 = 189. Exact equality
		// is right here because the result is one of the samples, not an interpolation between
		// two.
		EXPECT_EQ(FInfluxPerformanceTracker::GetPercentileValue(Samples, Percentile), Values[(Percentile * (Count - 1)) / 100]);
	}
}

TEST(InfluxPerformanceTracker, KeepsEachSeriesInFrameOrderWithinItsReserve)
{
	FInfluxPerformanceTracker Tracker;
	EXPECT_GE(Tracker.FrameTimes.Max(), FInfluxPerformanceTracker::ReservedSamples);
	// The address is kept to show that adding samples within the reserve does not reallocate.
	const float* Storage = Tracker.GPUTimes.GetData();
	Tracker.ProcessFrame(InfluxFrame(0.016));
	Tracker.ProcessFrame(InfluxFrame(0.032));
	EXPECT_EQ(Tracker.GPUTimes.GetData(), Storage);
	ASSERT_EQ(Tracker.FrameTimes.Num(), 2);
	// Index 1 is the second frame, 0.032 s, with its shares of a half, a quarter, an eighth and a
	// sixteenth.
	EXPECT_FLOAT_EQ(Tracker.FrameTimes[1], 0.032f);
	EXPECT_FLOAT_EQ(Tracker.GameThreadTimes[1], 0.016f);
	EXPECT_FLOAT_EQ(Tracker.RenderThreadTimes[1], 0.008f);
	EXPECT_FLOAT_EQ(Tracker.RHIThreadTimes[1], 0.004f);
	EXPECT_FLOAT_EQ(Tracker.GPUTimes[1], 0.002f);
	Tracker.Reset();
	EXPECT_EQ(Tracker.FrameTimes.Num(), 0);
	// Reset gives the storage back as well as the samples, so a data pointer taken earlier must
	// not be used after it, and the constructor's reserve is gone.
	EXPECT_EQ(Tracker.FrameTimes.Max(), 0);
}

TEST_F(InfluxDatabaseTest, DisabledWriterBuildsItsAddressAndWritesNothing)
{
	UTestInfluxDatabase* Writer = MakeWriter(false);
	EXPECT_EQ(Writer->GetWriteUrl(), FString(TEXT("http://127.0.0.1:8086/write?db=project_quillark&precision=ms")));
	EXPECT_EQ(Writer->GetRunId().Len(), 22);
	EXPECT_FALSE(Writer->GetPerformanceTracker().IsValid());
	// 400 ticks of 0.05 s make 20 s, well past both the one-second mark and the five-second flush,
	// so an enabled writer would have written and sent by now.
	for (int Frame = 0; Frame < 400; ++Frame)
	{
		Writer->Tick(0.05f);
	}
	Writer->WriteStat(TEXT("m"), TMap<FString, double>{{TEXT("a"), 1.0}}, {});
	Writer->WriteAnnotation(TEXT("t"), TEXT("x"), {});
	EXPECT_TRUE(Writer->GetPendingLines().IsEmpty());
	EXPECT_TRUE(Writer->SentBatches.IsEmpty());
	// The room name is still empty after all those ticks: a disabled writer does not even look for
	// a room change.
	EXPECT_TRUE(Writer->GetLastRoomName().IsEmpty());

	UTestInfluxDatabase* Enabled = MakeWriter(true);
	EXPECT_TRUE(Enabled->GetPerformanceTracker().IsValid());
	EXPECT_NE(Enabled->GetRunId(), Writer->GetRunId());
}

// The line protocol's escapes keep each part whole; one "\n" between lines, none at the end, and
// the timestamp is the current time in milliseconds.
TEST_F(InfluxDatabaseTest, LinesFollowTheLineProtocol)
{
	UTestInfluxDatabase* Writer = MakeWriter(true);
	// FDateTime ticks are 100 ns long, so 10000 of them make a millisecond. Before and After
	// enclose the writer's own clock readings.
	const uint64 Before = static_cast<uint64>((FDateTime::UtcNow() - FDateTime(1970, 1, 1)).GetTicks() / 10000);
	TMap<FString, FString> Tags;
	Tags.Add(TEXT("room"), TEXT("Hall Large, east"));
	Tags.Add(TEXT("a=b"), TEXT("c"));
	TMap<FString, double> Numbers;
	Numbers.Add(TEXT("fps"), 59.5);
	Numbers.Add(TEXT("game ms"), -1.25);
	Writer->WriteStat(TEXT("frame times,x"), Numbers, Tags);
	TMap<FString, FString> Strings;
	Strings.Add(TEXT("text"), TEXT("say \"hi\" \\ bye"));
	Writer->WriteStat(TEXT("notes"), Strings, {});
	// The two tags end up in one quoted string field, joined by a comma. Inside quotes neither
	// that comma nor the title's spaces need an escape.
	Writer->WriteAnnotation(TEXT("Room Change: 'A'"), TEXT("t"), {TEXT("one"), TEXT("two")});
	const uint64 After = static_cast<uint64>((FDateTime::UtcNow() - FDateTime(1970, 1, 1)).GetTicks() / 10000);

	const FString& Batch = Writer->GetPendingLines();
	EXPECT_FALSE(Batch.EndsWith(TEXT("\n")));
	const std::vector<std::string> Lines = SplitLines(Batch);
	ASSERT_EQ(Lines.size(), 3u) << Batch.ToStdString();
	// In names and tags a comma, a space or an equals sign would end the part early, so each gets
	// a backslash. Numbers carry six decimals, and the fields come out in the order they were
	// added.
	EXPECT_EQ(WithoutTimestamp(Lines[0]), "frame\\ times\\,x,room=Hall\\ Large\\,\\ east,a\\=b=c fps=59.500000,game\\ ms=-1.250000");
	// Without tags the measurement name is followed directly by the space before the fields. In a
	// string value only the quote and the backslash are escaped.
	EXPECT_EQ(WithoutTimestamp(Lines[1]), "notes text=\"say \\\"hi\\\" \\\\ bye\"");
	EXPECT_EQ(WithoutTimestamp(Lines[2]), "annotations title=\"Room Change: 'A'\",text=\"t\",tags=\"one,two\"");
	for (const std::string& Line : Lines)
	{
		// The timestamp follows the last space of the line, so spaces inside the quoted values do
		// not disturb the search.
		const uint64 Stamp = std::stoull(Line.substr(Line.rfind(' ') + 1));
		EXPECT_GE(Stamp, Before);
		EXPECT_LE(Stamp, After);
	}
}

// The first tick is a room change: with the one-second mark on the same frame the annotation comes
// first, then the room left's percentiles (the empty first room), then the second's figures (the
// new room). The tracker starts over for the new room.
TEST_F(InfluxDatabaseTest, RoomChangeAndSecondMarkOnOneFrameWriteInOrder)
{
	UTestInfluxDatabase* Writer = MakeWriter(true);
	// This reference is held across the tick: the count of 0 checked further down proves that the
	// writer emptied this very tracker and did not merely replace it.
	TSharedPtr<FInfluxPerformanceTracker> Tracker = Writer->GetPerformanceTracker();
	ASSERT_TRUE(Tracker.IsValid());
	for (int Sample = 1; Sample <= 10; ++Sample)
	{
		// Binary fractions, exact in float: the figures below are exact too.
		Tracker->ProcessFrame(InfluxFrame(Sample * 0.125));
	}
	// One second reaches the per-second mark and, as no room is known yet, is also the first room
	// change. It stays below the five-second flush, so all the lines are still pending.
	Writer->Tick(1.0f);
	const FString Room = Writer->GetLastRoomName();
	EXPECT_TRUE(Room.StartsWith(TEXT("NoBiome."))) << Room.ToStdString();
	const std::vector<std::string> Lines = SplitLines(Writer->GetPendingLines());
	ASSERT_EQ(Lines.size(), 3u) << Writer->GetPendingLines().ToStdString();
	const std::string RoomText = Room.ToStdString();
	// The name appears as it is inside the quoted text. The tag compared further down is also
	// unescaped, which holds only while the room's name has no space, comma or equals sign.
	EXPECT_EQ(WithoutTimestamp(Lines[0]), "annotations title=\"Room Change: '" + RoomText + "'\",text=\"Room has been changed to '" + RoomText + "'\",tags=\"\"");
	// The tags that both kinds of figures share, in the order they are written; the room and biome
	// tags follow them.
	const std::string Generic = "changelist=" + std::to_string(FEngineVersion::Current().GetChangelist()) + ",runid=" + Writer->GetRunId().ToStdString()
		+ ",configuration=" + LexToString(FApp::GetBuildConfiguration());
	// The 95th percentile of ten samples is the ninth.
	EXPECT_EQ(WithoutTimestamp(Lines[1]), "p95_frametimes," + Generic
		+ ",room=,biome=NoBiome average_fps=0.888889,game_thread_ms=562.500000,render_thread_ms=281.250000,rhi_thread_ms=140.625000,gpu_ms=70.312500");
	// rfind with position 0 can match only at the start, so this is a prefix test; the figures
	// after average_fps are left out of it.
	EXPECT_EQ(Lines[2].rfind("frametimes," + Generic + ",room=" + RoomText + ",biome=NoBiome average_fps=", 0), 0u) << Lines[2];
	EXPECT_EQ(Tracker->FrameTimes.Num(), 0);

	// The same room again: no annotation, no percentiles, and the next second's line only at 1 s.
	Writer->Tick(0.5f);
	// Half a second after the last mark nothing new is due. The next half brings the sum to
	// exactly 1, since 0.5 has no rounding error in binary.
	EXPECT_EQ(SplitLines(Writer->GetPendingLines()).size(), 3u);
	Writer->Tick(0.5f);
	EXPECT_EQ(SplitLines(Writer->GetPendingLines()).size(), 4u);
}

TEST_F(InfluxDatabaseTest, NoPercentileRecordWithoutSamplesOrTracker)
{
	UTestInfluxDatabase* WithTracker = MakeWriter(true);
	WithTracker->Tick(0.1f);
	// Enabled only after Initialize, so it has no tracker, while the other writer has a tracker
	// without samples. Both must skip the percentiles, and 0.1 s is too short for the per-second
	// line, which leaves just the annotation.
	UTestInfluxDatabase* LateEnabled = MakeWriter(false);
	LateEnabled->bEnabled = true;
	LateEnabled->Tick(0.1f);
	for (UTestInfluxDatabase* Writer : {WithTracker, LateEnabled})
	{
		const std::vector<std::string> Lines = SplitLines(Writer->GetPendingLines());
		ASSERT_EQ(Lines.size(), 1u);
		EXPECT_EQ(Lines[0].rfind("annotations ", 0), 0u);
	}
}

// Thread times of the last frame: 100.0 ms is a frame's figure; more, or a counter that wrapped
// below zero, is written as 0.
TEST_F(InfluxDatabaseTest, PerSecondTimesAbove100MsOrNegativeAreWrittenAsZero)
{
	UTestInfluxDatabase* Writer = MakeWriter(true);
	// The counts come out as nanoseconds here: 100000000 is exactly 100 ms and is kept, 100500000
	// is 100.5 ms and becomes 0, and -1 wraps to 4294967295, about 4295 ms, and becomes 0 too.
	GGameThreadTime = 100000000u;
	GRenderThreadTime = 100500000u;
	GRHIThreadTime = static_cast<uint32>(-1);
	Writer->Tick(1.0f);
	const std::vector<std::string> Lines = SplitLines(Writer->GetPendingLines());
	ASSERT_EQ(Lines.size(), 2u);
	EXPECT_NE(Lines[1].find(",game_thread_ms=100.000000,render_thread_ms=0.000000,rhi_thread_ms=0.000000,gpu_ms=0.000000 "), std::string::npos) << Lines[1];
}

// Batches go at most every FlushInterval and only while fewer than MaxRequestsInFlight are out;
// a held batch grows and goes whole once a request completes.
TEST_F(InfluxDatabaseTest, FourRequestsInFlightHoldTheBatch)
{
	UTestInfluxDatabase* Writer = MakeWriter(true);
	Writer->Tick(4.0f);
	EXPECT_TRUE(Writer->SentBatches.IsEmpty());
	// Brings the time since the last flush to 5 s, the default interval, so the first batch goes
	// out on this tick.
	Writer->Tick(1.0f);
	ASSERT_EQ(Writer->SentBatches.Num(), 1);
	EXPECT_TRUE(Writer->GetPendingLines().IsEmpty());
	EXPECT_FLOAT_EQ(Writer->GetTimeSinceFlush(), 0.0f);
	// Each of these ticks writes a line and is long enough to flush, which brings the requests in
	// flight from one to the limit of four.
	for (int Batch = 0; Batch < 3; ++Batch)
	{
		Writer->Tick(5.0f);
	}
	ASSERT_EQ(Writer->SentBatches.Num(), 4);
	EXPECT_EQ(Writer->GetRequestsInFlight(), 4);
	Writer->Tick(5.0f);
	Writer->Tick(5.0f);
	EXPECT_EQ(Writer->SentBatches.Num(), 4);
	// Two held ticks of 5 s leave two lines: a long tick writes the per-second figures once, not
	// once for each second it covers.
	EXPECT_EQ(SplitLines(Writer->GetPendingLines()).size(), 2u);
	// The request completes as failed and still frees its slot; otherwise four failures would stop
	// the writer for good.
	Writer->CompleteOne();
	// A tiny tick is enough, because the time since the last flush kept growing while the batch
	// was held.
	Writer->Tick(0.01f);
	ASSERT_EQ(Writer->SentBatches.Num(), 5);
	EXPECT_EQ(SplitLines(Writer->SentBatches[4]).size(), 2u);
	EXPECT_FLOAT_EQ(Writer->GetTimeSinceFlush(), 0.0f);
	// One request completed and one was sent, so the count is back at four.
	EXPECT_EQ(Writer->GetRequestsInFlight(), 4);
}

// The buffer never holds more than 4 MiB: the oldest lines go, and the next batch's log line says
// how many.
TEST_F(InfluxDatabaseTest, PendingLinesAreCappedDroppingTheOldest)
{
	UTestInfluxDatabase* Writer = MakeWriter(true);
	Writer->FlushInterval = 0.5f;
	// Makes the room's annotation the oldest line, and so the first to be dropped.
	Writer->Tick(0.01f);
	FCapturedLog Log(TEXT("Metrics"));
	TMap<FString, FString> Fields;
	Fields.Add(TEXT("text"), FString::ChrN(100 * 1024, 'x'));
	// 45 lines of a little over 100 KiB exceed the limit of 4096 KiB, in which at most 40 of them
	// fit. At least five big lines have to go, together with the annotation.
	for (int Line = 0; Line < 45; ++Line)
	{
		// Adding under an existing key replaces its value, so each line has the same two fields
		// and a number of its own.
		Fields.Add(TEXT("n"), FString::FromInt(Line));
		Writer->WriteStat(TEXT("big"), Fields, {});
	}
	const FString& Batch = Writer->GetPendingLines();
	EXPECT_LE(Batch.Len(), UCorvainInfluxDatabase::MaxPendingBytes);
	// Lines are dropped whole: the buffer begins with the start of a line and not in the middle of
	// one.
	EXPECT_TRUE(Batch.StartsWith(TEXT("big text=")));
	const std::vector<std::string> Lines = SplitLines(Batch);
	EXPECT_NE(Lines.back().find("n=\"44\""), std::string::npos);
	// 46 is the annotation plus the 45 big lines.
	const int32 Dropped = 46 - static_cast<int32>(Lines.size());
	EXPECT_GT(Dropped, 1) << "the room's annotation and at least one big line";
	// With the first tick this makes 0.51 s: enough for the shortened flush interval, too little
	// for a per-second line to join the batch.
	Writer->Tick(0.5f);
	ASSERT_EQ(Writer->SentBatches.Num(), 1);
	EXPECT_EQ(Log.CountLinesWith((std::to_string(Dropped) + " older lines were dropped").c_str()), 1);
}

TEST_F(InfluxDatabaseTest, ShutdownDropsUnsentLinesAndSendsNoMore)
{
	UTestInfluxDatabase* Writer = MakeWriter(true);
	Writer->Tick(1.0f);
	ASSERT_FALSE(Writer->GetPendingLines().IsEmpty());
	Writer->Shutdown();
	EXPECT_TRUE(Writer->GetPendingLines().IsEmpty());
	EXPECT_FALSE(Writer->GetPerformanceTracker().IsValid());
	// Without the shutdown each of these ticks would be long enough to write figures and send a
	// batch.
	Writer->Tick(10.0f);
	Writer->Tick(10.0f);
	EXPECT_TRUE(Writer->SentBatches.IsEmpty());
}

TEST(InfluxDatabaseSettings, MetricsOptionNamesTheEndpoint)
{
	struct FCase
	{
		const TCHAR* CommandLine;
		bool bEnabled;
		const TCHAR* Address;
		int32 Port;
	};
	// The option counts only as a whole: a missing, zero, too large or non-numeric port, or an
	// empty host, leaves the writer disabled with both defaults. "h:80x" therefore does not keep
	// "h" as its address.
	const FCase Cases[] = {
		{TEXT("Map -Metrics=127.0.0.1:18086"), true, TEXT("127.0.0.1"), 18086},
		{TEXT("Map -Metrics=localhost:9"), true, TEXT("localhost"), 9},
		{TEXT("Map -Metrics=127.0.0.1"), false, TEXT("127.0.0.1"), 8086},
		{TEXT("Map -Metrics=127.0.0.1:0"), false, TEXT("127.0.0.1"), 8086},
		{TEXT("Map -Metrics=127.0.0.1:70000"), false, TEXT("127.0.0.1"), 8086},
		{TEXT("Map -Metrics=:8086"), false, TEXT("127.0.0.1"), 8086},
		{TEXT("Map -Metrics=h:80x"), false, TEXT("127.0.0.1"), 8086},
		{TEXT("Map"), false, TEXT("127.0.0.1"), 8086},
	};
	// Copied into a string of its own, because Set overwrites the text that Get points to.
	const FString Saved = FCommandLine::Get();
	for (const FCase& Case : Cases)
	{
		FCommandLine::Set(Case.CommandLine);
		UCorvainInfluxDatabase* Writer = NewObject<UCorvainInfluxDatabase>(GetTransientPackage());
		Writer->ReadSettings();
		// Expectations instead of assertions, so that a failing case still reaches the line that
		// restores the command line.
		EXPECT_EQ(Writer->bEnabled, Case.bEnabled) << Case.CommandLine;
		EXPECT_EQ(Writer->ServerAddress, FString(Case.Address)) << Case.CommandLine;
		EXPECT_EQ(Writer->ServerPort, Case.Port) << Case.CommandLine;
	}
	FCommandLine::Set(*Saved);
}

// The real transport: a pool task posts the batch to the write endpoint; the completion comes back
// through the HTTP module's tick and frees the slot.
TEST(InfluxDatabaseTransport, PostsTheBatchToTheWriteEndpoint)
{
	FLoopbackHttpServer Server;
	Server.SetDefault({204, ""});
	// The writer class itself and not the test subclass, so Tick goes through the real Send.
	UCorvainInfluxDatabase* Writer = NewObject<UCorvainInfluxDatabase>(GetTransientPackage());
	Writer->AddToRoot();
	Writer->ServerPort = Server.GetPort();
	Writer->bEnabled = true;
	Writer->Initialize();
	Writer->WriteAnnotation(TEXT("a"), TEXT("b"), {});
	// Five seconds pass the room change, the per-second mark and the flush interval in one tick,
	// so the annotation written above and the tick's own two lines travel in one batch.
	Writer->Tick(5.0f);
	// Still one, however fast the server answers, because the completion is delivered only while
	// the HTTP module is ticked.
	ASSERT_EQ(Writer->GetRequestsInFlight(), 1);
	ASSERT_TRUE(TickHttpUntil([&] { return Writer->GetRequestsInFlight() == 0; }));
	const std::vector<FRecordedHttpRequest> Requests = Server.GetRequests();
	ASSERT_EQ(Requests.size(), 1u);
	EXPECT_EQ(Requests[0].Method, "POST");
	EXPECT_EQ(Requests[0].Target, "/write?db=project_quillark&precision=ms");
	EXPECT_EQ(Requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
	const std::vector<std::string> Lines = SplitLines(FString(Requests[0].Body));
	ASSERT_EQ(Lines.size(), 3u) << "the line written, the room's annotation and the second's figures";
	EXPECT_EQ(WithoutTimestamp(Lines[0]), "annotations title=\"a\",text=\"b\",tags=\"\"");
	Writer->Shutdown();
	Writer->RemoveFromRoot();
}

TEST(InfluxDatabaseTransport, TheTaskPostsAnEmptyBatchAndOutlivesItsWriter)
{
	FLoopbackHttpServer Server;
	Server.SetDefault({204, ""});
	UTestInfluxDatabase* Writer = NewObject<UTestInfluxDatabase>(GetTransientPackage());
	Writer->AddToRoot();
	Writer->ServerPort = Server.GetPort();
	Writer->bEnabled = true;
	Writer->Initialize();
	// Calls the base class's Send by its qualified name, past the override that would only record
	// the batch.
	Writer->PostForReal(FString());
	ASSERT_TRUE(TickHttpUntil([&] { return Writer->GetRequestsInFlight() == 0; }));
	ASSERT_EQ(Server.GetRequestCount(), 1u);
	EXPECT_EQ(Server.GetRequests()[0].Method, "POST");
	EXPECT_TRUE(Server.GetRequests()[0].Body.empty()) << "keeping empty batches back is the caller's part";

	// Collected while its batch is on the way: the task kept its own address, the answer finds
	// no writer to call.
	Writer->PostForReal(TEXT("m v=1 1"));
	Writer->Shutdown();
	Writer->RemoveFromRoot();
	// Destroys the writer while its request is still out; from here on the pointer dangles, so the
	// waits below ask the server and not the writer.
	CollectGarbage(RF_NoFlags);
	ASSERT_TRUE(TickHttpUntil([&] { return Server.GetRequestCount() == 2; }));
	EXPECT_EQ(Server.GetRequests()[1].Target, "/write?db=project_quillark&precision=ms");
	EXPECT_EQ(Server.GetRequests()[1].Body, "m v=1 1");
	// The condition never holds, so this pumps until its limit and lets the late completion arrive
	// with its writer gone. The result is ignored because running out is what is expected.
	TickHttpUntil([] { return false; }, 30);
}
