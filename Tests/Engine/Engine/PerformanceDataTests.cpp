/*
 * Checks how the engine hands out frame timings: to registered consumers, to its running averages
 * and to the line that "stat unit" logs. Each test sets the figures for a frame, ticks the engine
 * by a fixed step and compares what a recording consumer or a log listener received. Frame times
 * set through the test seam last for one tick, while GGameThreadTime is a global that stays until
 * a test sets it back to 0.
 */
#include "ChartCreation.h"
#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Misc/EngineVersion.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceNull.h"
#include "Misc/OutputDeviceRedirector.h"
#include "RHI/DynamicRHI.h"
#include "RenderCore.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Records its calls in a log shared with the other consumers of a test.
class FRecordingConsumer : public IPerformanceDataConsumer
{
public:
	// The log is held by reference, so that several consumers write into one sequence. It must
	// outlive them all, which is why the tests declare it first.
	FRecordingConsumer(std::vector<std::string>& InCalls, const char* InName)
		: Calls(InCalls)
		, Name(InName)
	{
	}

	void StartCharting() override { Calls.push_back(Name + " start"); }
	void StopCharting() override { Calls.push_back(Name + " stop"); }
	void ProcessFrame(const FFrameData& FrameData) override
	{
		Calls.push_back(Name + " frame");
		Frames.push_back(FrameData);
		if (OnFrame)
		{
			// Comes last, once the frame is recorded, because the callback may remove this very
			// consumer from the engine.
			OnFrame();
		}
	}

	std::vector<std::string>& Calls;
	std::string Name;
	std::vector<FFrameData> Frames;
	std::function<void()> OnFrame;
};

// The lines of the engine's performance log written while it lives.
class FPerformanceLogLines : public FOutputDevice
{
public:
	FPerformanceLogLines() { GLog->AddOutputDevice(this); }
	// The redirector holds a plain pointer to this object, which would dangle if it were not taken
	// out again.
	~FPerformanceLogLines() override { GLog->RemoveOutputDevice(this); }

	using FOutputDevice::Serialize;
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		if (Category == FName(TEXT("LogEnginePerformance")))
		{
			// The converted text is a temporary that lasts only for this statement; the vector
			// keeps its own copy.
			Lines.push_back(TCHAR_TO_UTF8(V));
		}
	}

	std::vector<std::string> Lines;
};

UGameEngine* NewEngine()
{
	UGameEngine* Engine = NewObject<UGameEngine>();
	// A local pointer does not keep an object from garbage collection, so the engine is rooted
	// here. Each test ends with the matching RemoveFromRoot.
	Engine->AddToRoot();
	return Engine;
}
}

TEST(PerformanceDataTests, ConsumersReceiveEachFrameInOrderWithTheSeamsFigures)
{
	UGameEngine* Engine = NewEngine();
	std::vector<std::string> Calls;
	auto First = MakeShared<FRecordingConsumer>(Calls, "first");
	auto Second = MakeShared<FRecordingConsumer>(Calls, "second");
	Engine->AddPerformanceDataConsumer(First);
	Engine->AddPerformanceDataConsumer(Second);
	// Adding a consumer twice must change nothing: the expected calls hold one "first start" and
	// one "first frame" for each tick.
	Engine->AddPerformanceDataConsumer(First);

	GGameThreadTime = 4000000;
	// In order: render thread, RHI thread, GPU and input latency. The game thread's time has its
	// own global, set above. The seconds checked below show the scale, with 4000000 cycles reading
	// as 0.004 s.
	SetNextFrameTimesForTesting({3000000, 2000000, 5000000, 1000000});
	Engine->TickPerformanceMonitoring(1.f / 30.f);
	EXPECT_EQ(GRenderThreadTime, 3000000u);
	EXPECT_EQ(GInputLatencyTime, 1000000u);
	EXPECT_EQ(GDynamicRHI->RHIGetGPUFrameCycles(0), 5000000u);
	// The seam holds for one frame: the next reports the headless zeros.
	Engine->TickPerformanceMonitoring(1.f / 30.f);
	// Removed after two of the three ticks, so First ends with two frames and a stop while Second
	// goes on to a third.
	Engine->RemovePerformanceDataConsumer(First);
	Engine->TickPerformanceMonitoring(1.f / 30.f);

	const std::vector<std::string> Expected = {"first start", "second start", "first frame", "second frame", "first frame", "second frame", "first stop", "second frame"};
	EXPECT_EQ(Calls, Expected);
	ASSERT_EQ(First->Frames.size(), 2u);
	const FFrameData& Set = First->Frames[0];
	EXPECT_NEAR(Set.TrueDeltaSeconds, 1.0 / 30.0, 1e-6);
	EXPECT_DOUBLE_EQ(Set.GameThreadTimeSeconds, 0.004);
	EXPECT_DOUBLE_EQ(Set.RenderThreadTimeSeconds, 0.003);
	EXPECT_DOUBLE_EQ(Set.RHIThreadTimeSeconds, 0.002);
	EXPECT_DOUBLE_EQ(Set.GPUTimeSeconds, 0.005);
	EXPECT_EQ(First->Frames[1].RenderThreadTimeSeconds, 0.0);
	EXPECT_EQ(First->Frames[1].GPUTimeSeconds, 0.0);
	EXPECT_EQ(GRHIAdapterName, TEXT("Headless"));
	EXPECT_EQ(GRHIAdapterUserDriverVersion, TEXT("n/a"));
	EXPECT_EQ(FEngineVersion::Current().GetChangelist(), 0u);
	FDynamicResolutionStateInfos DynamicResolution;
	// Set to another status beforehand, so Unsupported must have been written by the call.
	DynamicResolution.Status = EDynamicResolutionStatus::Enabled;
	Engine->GetDynamicResolutionCurrentStateInfos(DynamicResolution);
	EXPECT_EQ(DynamicResolution.Status, EDynamicResolutionStatus::Unsupported);
	EXPECT_EQ(DynamicResolution.ResolutionFractionApproximation, -1.f);
	GGameThreadTime = 0;
	Engine->RemoveFromRoot();
}

TEST(PerformanceDataTests, AConsumerRemovedDuringItsFrameGetsNoFurtherCall)
{
	UGameEngine* Engine = NewEngine();
	std::vector<std::string> Calls;
	auto First = MakeShared<FRecordingConsumer>(Calls, "first");
	auto Second = MakeShared<FRecordingConsumer>(Calls, "second");
	auto Third = MakeShared<FRecordingConsumer>(Calls, "third");
	// Weak, because the callback is stored in the consumer itself: a shared pointer captured there
	// would keep the consumer alive for good.
	TWeakPtr<FRecordingConsumer> WeakFirst = First;
	Engine->AddPerformanceDataConsumer(First);
	Engine->AddPerformanceDataConsumer(Second);
	Engine->AddPerformanceDataConsumer(Third);
	// The first removes itself and the third; the engine's reference is the last to the first.
	First->OnFrame = [Engine, WeakFirst, &Third] {
		Engine->RemovePerformanceDataConsumer(WeakFirst.Pin());
		Engine->RemovePerformanceDataConsumer(Third);
	};
	// Points First at another consumer, one the engine never hears of, so the engine's own
	// reference to the original is the last.
	First = MakeShared<FRecordingConsumer>(Calls, "unused");
	// Drops the three start calls, leaving only what the ticks cause.
	Calls.clear();
	// The list changes while it is being walked. Third is stopped before its turn and gets no
	// frame, yet Second, between the two removed, must still get its own.
	Engine->TickPerformanceMonitoring(0.016f);
	Engine->TickPerformanceMonitoring(0.016f);

	const std::vector<std::string> Expected = {"first frame", "first stop", "third stop", "second frame", "second frame"};
	EXPECT_EQ(Calls, Expected);
	EXPECT_FALSE(WeakFirst.IsValid()) << "the removed consumer is released once its call returns";
	EXPECT_TRUE(Third->Frames.empty());
	Engine->RemoveFromRoot();
}

TEST(PerformanceDataTests, AveragesOfAFixedStepAndTheStatUnitLineOnceASecond)
{
	UGameEngine* Engine = NewEngine();
	FPerformanceLogLines Log;
	FOutputDeviceNull Ignored;
	ASSERT_TRUE(Engine->Exec(nullptr, TEXT("stat unit"), Ignored));
	GGameThreadTime = 2500000;
	for (int32 Frame = 0; Frame < 180; ++Frame)
	{
		// Set again for every frame, since the figures would otherwise fall back to zero after the
		// first.
		SetNextFrameTimesForTesting({1000000, 500000, 3000000, 0});
		Engine->TickPerformanceMonitoring(1.f / 60.f);
		// 60 steps of 1/60 s make one second, by which time the averages must have settled on the
		// fixed step.
		if (Frame == 59)
		{
			EXPECT_NEAR(GAverageFPS, 60.f, 0.1f);
			EXPECT_NEAR(GAverageMS, 1000.f / 60.f, 0.01f);
		}
	}
	EXPECT_NEAR(GAverageFPS, 60.f, 0.1f);
	ASSERT_EQ(Log.Lines.size(), 2u);
	// 2500000 cycles print as 2.50 ms and the step of 1/60 s as 16.67 ms. Draw is the render
	// thread's figure, and GPU comes before RHIT although the seam takes them the other way round.
	EXPECT_EQ(Log.Lines[0], "Stat unit: Frame 16.67 ms, Game 2.50 ms, Draw 1.00 ms, GPU 3.00 ms, RHIT 0.50 ms");

	// Again turns it off.
	ASSERT_TRUE(Engine->Exec(nullptr, TEXT("stat unit"), Ignored));
	// Two more seconds of frames, long enough for another line to appear if the command had not
	// turned it off.
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		Engine->TickPerformanceMonitoring(1.f / 60.f);
	}
	EXPECT_EQ(Log.Lines.size(), 2u);
	GGameThreadTime = 0;
	Engine->RemoveFromRoot();
}
