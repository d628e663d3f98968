// The Judge platforms' motion: rocking curves (a curve without a time range or without a pass
// time holds still), fading, the host's moves, and a co-op client reproducing them from the
// published values, taking only finite ones.
#include "EnemyBossTestTypes.h"
#include "EnemyWorldTest.h"
#include "Net/NetPairTest.h"

#include "Curves/CurveFloat.h"
#include "Game/Components/JudgeBossPlatformOscillationComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "ZRNActorActivatorComponent.h"

#include <gtest/gtest.h>

namespace
{
constexpr float PlatformFrame = 1.f / 60.f;

UCurveFloat* RampCurve(UObject* Outer, float Length)
{
	UCurveFloat* Curve = NewObject<UCurveFloat>(Outer);
	Curve->FloatCurve.AddKey(0.f, 0.f);
	if (Length > 0.f)
	{
		Curve->FloatCurve.AddKey(Length, 1.f);
	}
	return Curve;
}

FJudgeBossPlatformOscillationCurveData CurveEntry(UCurveFloat* Curve, float PassTime, bool bPitch)
{
	FJudgeBossPlatformOscillationCurveData Entry;
	Entry.Curve = Curve;
	Entry.MinRndTime = PassTime;
	Entry.MaxRndTime = PassTime;
	Entry.bPitchOrRoll = bPitch;
	return Entry;
}

class FJudgePlatformTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Platform = World->SpawnActor<AEnemyTestJudgePlatform>();
		Oscillation = Platform->Oscillation;
	}

	void Tick(int32 Frames = 1)
	{
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Oscillation->TickComponent(PlatformFrame, LEVELTICK_All, nullptr);
		}
	}

	AEnemyTestJudgePlatform* Platform = nullptr;
	UJudgeBossPlatformOscillationComponent* Oscillation = nullptr;
};

class FJudgePlatformCoopTest : public FNetPairTest
{
protected:
	void ConfigureNetPair(FNetPairOptions& Options) override { Options.MapName = TEXT("Enemies"); }
};
}

// Only curves with a time range count: two values each in the published parameters, a pass of
// no time gives rate 0; a time far past the range wraps back into it in one step.
TEST_F(FJudgePlatformTest, CurvesWithoutARangeOrAPassTimeHoldStillAndTimesWrapInOneStep)
{
	Oscillation->Curves = {CurveEntry(RampCurve(World, 1.f), 2.f, true), CurveEntry(RampCurve(World, 0.f), 2.f, true), CurveEntry(RampCurve(World, 1.f), 0.f, false)};
	Oscillation->Start();
	EXPECT_TRUE(Oscillation->Active);
	ASSERT_EQ(Oscillation->SyncedCurveParams.Num(), 4) << "the single-key curve is skipped";
	EXPECT_FLOAT_EQ(Oscillation->SyncedCurveParams[1], 0.5f) << "one unit of curve time in 2 s";
	EXPECT_EQ(Oscillation->SyncedCurveParams[3], 0.f) << "a pass of no time: no rate, never infinite";
	EXPECT_EQ(Oscillation->Curves[2].TimeRate, 0.f);
	const TArray<float> First = Oscillation->SyncedCurveParams;
	Oscillation->Start();
	EXPECT_EQ(Oscillation->SyncedCurveParams, First) << "a second start changes nothing";

	Oscillation->Curves[0].CurrentTime = 1e6f + 0.25f;
	Tick();
	EXPECT_GE(Oscillation->Curves[0].CurrentTime, 0.f);
	EXPECT_LE(Oscillation->Curves[0].CurrentTime, 1.f + 0.5f * PlatformFrame);
	Oscillation->Curves[0].CurrentTime = std::numeric_limits<float>::infinity();
	Tick();
	EXPECT_TRUE(FMath::IsFinite(Oscillation->Curves[0].CurrentTime));
	EXPECT_TRUE(FMath::IsFinite(Platform->GetActorRotation().Pitch));
}

// The host moves its platform by the offsets asked for and publishes where it is; rocking fades
// in and, after Stop, out over FadeOutTime, when the tick switches itself off.
TEST_F(FJudgePlatformTest, TheHostMovesByTheAskedOffsetAndStopFadesOutThenSwitchesOff)
{
	Oscillation->FadeInTime = 0.5f;
	Oscillation->FadeOutTime = 0.5f;
	Oscillation->Start();
	EXPECT_TRUE(Oscillation->IsComponentTickEnabled());
	const FVector Start = Platform->GetActorLocation();
	Oscillation->AddDesiredLocationOffset(FVector(0.f, 0.f, 30.f));
	Oscillation->AddDesiredLocationOffset(FVector(0.f, 0.f, 20.f));
	Tick();
	EXPECT_EQ(Platform->GetActorLocation(), Start + FVector(0.f, 0.f, 50.f));
	EXPECT_EQ(Oscillation->SyncedLocation, Platform->GetActorLocation());
	Tick();
	EXPECT_EQ(Platform->GetActorLocation(), Start + FVector(0.f, 0.f, 50.f)) << "an offset moves once";
	EXPECT_EQ(Oscillation->PrimaryComponentTick.TickInterval, 0.f) << "no activator: as near as 1,500 units";
	Tick(30);
	EXPECT_FLOAT_EQ(Oscillation->Alpha, 1.f);
	Oscillation->Stop();
	Tick(29);
	EXPECT_TRUE(Oscillation->IsComponentTickEnabled());
	Tick(2);
	EXPECT_EQ(Oscillation->Alpha, 0.f);
	EXPECT_FALSE(Oscillation->IsComponentTickEnabled());
}

// Out of the local player's view the tick slows to TickIntervalNotInView; coming into view sets
// the interval by distance at once: 0 up to 6,000 units, 0.1 s from 18,000.
TEST_F(FJudgePlatformTest, TheTickSlowsOutOfViewAndByDistanceAndCatchesUpOnComingIntoView)
{
	APlayerCharacter* Player = PlaceHost(FVector(-12000.f, 0.f, 100.f));
	Platform->Destroy();
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	Platform = World->SpawnActor<AEnemyTestJudgePlatform>(AEnemyTestJudgePlatform::StaticClass(), FTransform(FVector(0.f, 0.f, 100.f)), Params);
	UZRNActorActivatorComponent* Activator = NewObject<UZRNActorActivatorComponent>(Platform);
	Activator->RegisterComponent();
	Platform->FinishSpawning(FTransform(FVector(0.f, 0.f, 100.f)));
	Oscillation = Platform->Oscillation;
	ASSERT_EQ(Oscillation->ActorActivator, Activator);
	Oscillation->Start();
	Host->SetControlRotation(FRotator(0.f, 180.f, 0.f));
	Activator->UpdateActivationValues();
	Tick();
	EXPECT_FLOAT_EQ(Oscillation->PrimaryComponentTick.TickInterval, 0.2f) << "looking away";
	Host->SetControlRotation(FRotator::ZeroRotator);
	Activator->UpdateActivationValues();
	EXPECT_NEAR(Oscillation->PrimaryComponentTick.TickInterval, 0.05f, 1e-3f) << "12,000 away, at once";
	Player->SetActorLocation(FVector(-3000.f, 0.f, 100.f));
	Activator->UpdateActivationValues();
	Tick();
	EXPECT_EQ(Oscillation->PrimaryComponentTick.TickInterval, 0.f);
}

// The client copy rises with the host's platform within a frame's travel, from the published
// speed and location; it keeps its own curve times until the host's arrive, snaps when more than
// 2,000 units off, refuses values that are not finite and drops a jump of the time offset.
TEST_F(FJudgePlatformCoopTest, TheClientReproducesThePlatformsHeightFromThePublishedValues)
{
	AEnemyTestJudgePlatform* Host = ServerWorld->SpawnActor<AEnemyTestJudgePlatform>(FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
	AEnemyTestJudgePlatform* Copy = ReplicateToClient<AEnemyTestJudgePlatform>(Host);
	ASSERT_NE(Copy, nullptr);
	UJudgeBossPlatformOscillationComponent* HostMotion = Host->Oscillation;
	UJudgeBossPlatformOscillationComponent* CopyMotion = Copy->Oscillation;
	ASSERT_FALSE(CopyMotion->IsAuthoritySide());
	CopyMotion->Curves = {CurveEntry(RampCurve(Copy, 1.f), 2.f, true)};
	CopyMotion->Curves[0].CurrentTime = 0.75f;
	CopyMotion->Start();
	EXPECT_EQ(CopyMotion->Curves[0].CurrentTime, 0.75f) << "no parameters yet: its own";
	HostMotion->Curves = {CurveEntry(RampCurve(Host, 1.f), 4.f, true)};
	HostMotion->Start();

	const float Speed = 600.f;
	float WorstGap = 0.f;
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		HostMotion->AddDesiredLocationOffset(FVector(0.f, 0.f, Speed * PlatformFrame));
		HostMotion->SyncedVerticalSpeed = Speed;
		Step();
		if (Frame > 10)
		{
			WorstGap = FMath::Max(WorstGap, FMath::Abs(Copy->GetActorLocation().Z - Host->GetActorLocation().Z));
		}
	}
	EXPECT_GT(Host->GetActorLocation().Z, 1000.f);
	EXPECT_LE(WorstGap, Speed * PlatformFrame * 1.5f) << "within about a frame's travel";
	EXPECT_FLOAT_EQ(CopyMotion->Curves[0].TimeRate, 0.25f) << "the host's rate arrived";
	EXPECT_TRUE(CopyMotion->HasClientTimeOffset());

	// A forged location and speed that are not numbers leave the client on the last good ones.
	const FVector Before = Copy->GetActorLocation();
	CopyMotion->SyncedLocation = FVector(NAN, 0.f, 0.f);
	CopyMotion->OnRep_SyncedLocation();
	CopyMotion->SyncedVerticalSpeed = NAN;
	CopyMotion->TickComponent(PlatformFrame, LEVELTICK_All, nullptr);
	EXPECT_FALSE(Copy->GetActorLocation().ContainsNaN());
	EXPECT_LT(FVector::Dist(Copy->GetActorLocation(), Before), 2.f * Speed * PlatformFrame);
	CopyMotion->SyncedCurveParams = {NAN, 1.f};
	CopyMotion->OnRep_SyncedCurveParams();
	EXPECT_FLOAT_EQ(CopyMotion->Curves[0].TimeRate, 0.25f);

	// A time offset jumping by more than 3 s is dropped and estimated again.
	CopyMotion->SyncedLocationUpdateTime = static_cast<float>(ClientWorld->GetTimeSeconds()) - 10.f;
	CopyMotion->OnRep_SyncedLocationUpdateTime();
	EXPECT_FALSE(CopyMotion->HasClientTimeOffset());

	// Far off the host's platform, the copy snaps to it.
	Host->SetActorLocation(Host->GetActorLocation() + FVector(5000.f, 0.f, 0.f));
	HostMotion->SyncedVerticalSpeed = 0.f;
	Step(10);
	EXPECT_LT(FVector::Dist(Copy->GetActorLocation(), Host->GetActorLocation()), 1.f);
}
