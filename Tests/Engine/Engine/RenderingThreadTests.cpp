// Render commands run inline on the game thread, wait for it when sent from a worker, or run in
// order on a rendering thread of their own; a render target draws its last pass when it is read,
// after the work that will hand it one.
#include "Async/GameThreadTasks.h"
#include "Async/TaskGraphInterfaces.h"
#include "Components/SceneComponent.h"
#include "Engine/TextureRenderTarget2D.h"
#include "GameFramework/SpringArmComponent.h"
#include "Math/BoxSphereBounds.h"
#include "Math/ScaleMatrix.h"
#include "Math/TranslationMatrix.h"
#include "Math/RotationMatrix.h"
#include "RenderingThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
	// Where each command ran, in the order run.
	struct FCommandLog
	{
		// Commands may note themselves from the game thread or the rendering thread. The tests
		// read the arrays without the lock, so they do it only when no noting command can be
		// running, such as after a flush.
		std::mutex Mutex;
		TArray<int32> Order;
		TArray<bool> OnGameThread;
		TArray<bool> OnRenderingThread;

		void Note(int32 Id)
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Order.Add(Id);
			OnGameThread.Add(IsInGameThread());
			OnRenderingThread.Add(IsInRenderingThread());
		}
	};

	// The command holds the log by reference, so it has to be flushed, or the rendering thread
	// stopped, before the log goes out of scope.
	void Enqueue(FCommandLog& Log, int32 Id)
	{
		ENQUEUE_RENDER_COMMAND(TestCommand)([&Log, Id](FRHICommandListImmediate&) { Log.Note(Id); });
	}

	void EnqueueFromWorker(FCommandLog& Log, int32 Id)
	{
		// The task being complete means its command was sent, not that it has run.
		const FGraphEventRef Done = FFunctionGraphTask::CreateAndDispatchWhenReady([&Log, Id] { Enqueue(Log, Id); }, TStatId(), nullptr, ENamedThreads::AnyBackgroundThreadNormalTask);
		// A plain wait: the off-thread command must not be run by it.
		while (!Done->IsComplete())
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}
}

TEST(RenderCommands, WithoutARenderingThreadTheGameThreadRunsThemInlineOrAtItsNextFlush)
{
	ASSERT_FALSE(GIsThreadedRendering);
	FCommandLog Log;
	Enqueue(Log, 1);
	EXPECT_EQ(Log.Order, TArray<int32>{1}) << "inline on the game thread";
	EXPECT_TRUE(IsInRenderingThread()) << "the game thread renders";
	EnqueueFromWorker(Log, 2);
	EnqueueFromWorker(Log, 3);
	EXPECT_EQ(Log.Order, TArray<int32>{1}) << "a worker's commands wait for the game thread";
	FlushRenderingCommands();
	EXPECT_EQ(Log.Order, (TArray<int32>{1, 2, 3}));
	EXPECT_EQ(Log.OnGameThread, (TArray<bool>{true, true, true}));
	// Gives any leftover game thread task its chance, so a command that was queued twice would
	// show up as a fourth entry.
	FGameThreadTasks::Pump();
	EXPECT_EQ(Log.Order.Num(), 3) << "each runs once";
}

TEST(RenderCommands, ARenderingThreadRunsThemInOrderAndAFlushWaitsForThem)
{
	FCommandLog Log;
	StartRenderingThread();
	ASSERT_TRUE(GIsThreadedRendering);
	EXPECT_FALSE(IsInRenderingThread());
	std::atomic<bool> bRelease{false};
	// Keeps the rendering thread busy so the later commands pile up. It must be released before
	// the flush, which would otherwise wait forever.
	ENQUEUE_RENDER_COMMAND(Hold)([&bRelease](FRHICommandListImmediate&) {
		while (!bRelease.load())
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	});
	for (int32 Id = 1; Id <= 4; ++Id)
	{
		// Odd ids come from the game thread and even ones from a worker. EnqueueFromWorker returns
		// only after its command was sent, so the order 1, 2, 3, 4 is fixed.
		Id % 2 == 0 ? EnqueueFromWorker(Log, Id) : Enqueue(Log, Id);
	}
	EXPECT_TRUE(Log.Order.IsEmpty()) << "queued behind the held command";
	bRelease = true;
	FlushRenderingCommands();
	EXPECT_EQ(Log.Order, (TArray<int32>{1, 2, 3, 4}));
	EXPECT_EQ(Log.OnRenderingThread, (TArray<bool>{true, true, true, true}));
	EXPECT_EQ(Log.OnGameThread, (TArray<bool>{false, false, false, false}));
	Enqueue(Log, 5);
	// No flush after command 5, so stopping is what must get it run.
	StopRenderingThread();
	EXPECT_EQ(Log.Order.Num(), 5) << "stopping runs what is queued";
	EXPECT_FALSE(GIsThreadedRendering);
}

TEST(RenderTargets, AReadDrawsTheLastPassOnceAfterTheWorkThatHandsItOne)
{
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>();
	Target->InitAutoFormat(2, 2);
	int32 Draws = 0;
	const auto Fill = [&Draws](FColor Color) {
		return [&Draws, Color](UTextureRenderTarget2D& T) {
			++Draws;
			// Four pixels for the 2 x 2 target.
			T.GetPixels().Init(Color, 4);
		};
	};
	Target->SetPendingDraw(Fill(FColor::Red));
	Target->SetPendingDraw(Fill(FColor::Blue));
	EXPECT_TRUE(Target->HasPendingDraw());
	EXPECT_EQ(Target->ReadPixels()[0], FColor::Blue) << "the later pass replaces the one not drawn";
	EXPECT_EQ(Draws, 1);
	Target->ReadPixels();
	EXPECT_EQ(Draws, 1) << "drawn once";

	// A worker that hands the target its pass only later: the read waits for it.
	const FGraphEventRef Work = FFunctionGraphTask::CreateAndDispatchWhenReady(
		[Target, Fill] {
			// The delay lets the read below start before the pass has been handed over.
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
			// No rendering thread runs here, so this command waits for the game thread. The read
			// has to run it as well as wait for the task.
			ENQUEUE_RENDER_COMMAND(LatePass)([Target, Fill](FRHICommandListImmediate&) { Target->SetPendingDraw(Fill(FColor::Green)); });
		},
		TStatId(), nullptr, ENamedThreads::AnyBackgroundThreadNormalTask);
	// Must come before the read, which otherwise knows nothing of the pass still to come.
	Target->AddDrawPrerequisite(Work);
	EXPECT_EQ(Target->ReadPixels()[3], FColor::Green);
	// One draw for blue and one for green; red was replaced before it was drawn.
	EXPECT_EQ(Draws, 2);
}

TEST(SpringArms, AChildAtTheEndSocketSitsAtTheArmsEndTurnedWithIt)
{
	USceneComponent* Root = NewObject<USceneComponent>();
	USpringArmComponent* Arm = NewObject<USpringArmComponent>(Root);
	USceneComponent* Eye = NewObject<USceneComponent>(Root);
	Arm->SetupAttachment(Root);
	Eye->SetupAttachment(Arm, USpringArmComponent::SocketName);
	Eye->SetRelativeLocation(FVector(-10.f, 0.f, 0.f));
	Arm->TargetArmLength = 100.f;
	// At yaw 90 the arm faces +Y, so its end lies 100 behind at (5, -100, 0). The eye's own -10
	// runs along the same turned axis and brings it to (5, -110, 0).
	Arm->SetRelativeLocationAndRotation(FVector(5.f, 0.f, 0.f), FRotator(0.f, 90.f, 0.f));
	EXPECT_TRUE(Arm->DoesSocketExist(USpringArmComponent::SocketName));
	EXPECT_TRUE(Eye->GetComponentLocation().Equals(FVector(5.f, -110.f, 0.f), 1e-3f)) << *Eye->GetComponentLocation().ToString();
	EXPECT_NEAR(Eye->GetComponentRotation().Yaw, 90.f, 1e-3f);
	EXPECT_EQ(Arm->GetSocketTransform(NAME_None).GetLocation(), Arm->GetComponentLocation()) << "no socket: the arm's own place";
}

TEST(BoxSphereBounds, TransformedBoundsHullTheTurnedAndScaledBox)
{
	const FBoxSphereBounds Bounds(FVector(1.f, 0.f, 0.f), FVector(1.f, 2.f, 3.f), 4.f);
	// Matrices apply from left to right: scale, turn, then move. The origin goes (1, 0, 0), (2, 0,
	// 0), (0, 2, 0), (10, 2, 0). The extent doubles to (2, 4, 6) and the quarter turn swaps x and
	// y, giving (4, 2, 6).
	const FMatrix M = FScaleMatrix(FVector(2.f)) * FRotationMatrix(FRotator(0.f, 90.f, 0.f));
	const FBoxSphereBounds Out = Bounds.TransformBy(M * FTranslationMatrix(FVector(10.f, 0.f, 0.f)));
	EXPECT_TRUE(Out.Origin.Equals(FVector(10.f, 2.f, 0.f), 1e-4f)) << *Out.Origin.ToString();
	EXPECT_TRUE(Out.BoxExtent.Equals(FVector(4.f, 2.f, 6.f), 1e-4f)) << *Out.BoxExtent.ToString();
	// The radius only scales: 4 * 2 = 8.
	EXPECT_NEAR(Out.SphereRadius, 8.f, 1e-4f);
}
