/*
 * Drives the rain component by hand and checks where its emitters stand, which surface switch they
 * carry and what reaches the audio engine. A test sets tweakables, builds geometry with Block,
 * makes a component with Rain and advances it with Tick, then reads RainStates, which is filled by
 * the first tick. The tweakables and the surface table are shared by the whole process, so
 * TearDown has to put them back before another test runs.
 */
#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "AudioManagerTest.h"
#include "Components/BoxComponent.h"
#include "Game/Audio/RainAudioComponent.h"
#include "Game/Audio/RainAudioTweakables.h"
#include "GameFramework/Actor.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "PhysicsEngine/PhysicsSettings.h"

// The rain around the player: the origin is the player (no listener share), emitters jump to
// their heights (no smoothing), and the rain is forced on.
class FRainAudioTest : public FAudioManagerTest
{
protected:
	virtual void SetUp() override
	{
		Start();
		// Save before overwriting: the settings object is a shared singleton, and TearDown needs
		// the old table to restore it.
		SavedSurfaces = UPhysicsSettings::Get()->PhysicalSurfaces;
		UPhysicsSettings::Get()->PhysicalSurfaces = {{SurfaceType1, TEXT("Roof")}, {SurfaceType2, TEXT("Mud")}};
		RainAudioTweakables::PlayerListenerOriginFactor.GetMutable() = 0.f;
		RainAudioTweakables::EmitterHeightSmoothing.GetMutable() = 0.f;
		// An uneven strength shows the scaling: TheRainAmountIsSentOnceAChange expects 0.37 to
		// arrive as 37.
		RainAudioTweakables::ForceRainAudioIntensity.GetMutable() = 0.37f;
		Origin = Character->GetActorLocation();
	}

	virtual void TearDown() override
	{
		using namespace RainAudioTweakables;
		// A test that changes a further tweakable must add it to these lists, or its value leaks
		// into the tests that follow. Integers need a loop of their own because the template type
		// differs.
		for (TZRNTweakable<float>* Value : {&ForceRainAudioIntensity, &EmitterDistanceInner, &EmitterDistanceOuter, &EmitterFollowSmoothing, &EmitterGridSnap,
				 &EmitterHeightSmoothing, &EmitterMaxHeight, &OcclusionRefreshInterval, &PlayerListenerOriginFactor, &RaycastHeight})
		{
			Value->GetMutable() = Value->GetDefault();
		}
		for (TZRNTweakable<int32>* Value : {&EmitterCountInner, &EmitterCountOuter, &EmitterOffsetAngleOuter})
		{
			Value->GetMutable() = Value->GetDefault();
		}
		EnableRainAudioComponent.GetMutable() = true;
		UPhysicsSettings::Get()->PhysicalSurfaces = SavedSurfaces;
		FAudioManagerTest::TearDown();
	}

	// Sets both events before registering, so the component is complete by the time the engine can
	// call it. Callers tick once before they read RainStates.
	URainAudioComponent* Rain()
	{
		URainAudioComponent* Made = NewObject<URainAudioComponent>(Character);
		Made->PlayRainEvent = Event(TEXT("Play_Rain_Loop"));
		Made->StopRainEvent = Event(TEXT("Stop_Rain_Loop"));
		Made->RegisterComponent();
		return Made;
	}

	// A block of level geometry whose top is Top above the origin, under the point Offset from it.
	void Block(const FVector& Offset, float Top, float HalfWidth, EPhysicalSurface Surface = SurfaceType_Default)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
		Owner->SetRootComponent(Box);
		// The extent is half the size, so the box is 100 thick. With Top 300 its centre goes to
		// 250 and it spans 200 to 300 above the origin.
		Box->SetBoxExtent(FVector(HalfWidth, HalfWidth, 50.f));
		Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
		// Blocking every channel keeps the test independent of the channel the rain trace uses.
		Box->SetCollisionResponseToAllChannels(ECR_Block);
		UPhysicalMaterial* Material = NewObject<UPhysicalMaterial>(Owner);
		Material->SurfaceType = Surface;
		// The surface reaches a trace hit through the physical material, so the override goes in
		// before the body is created on registration.
		Box->BodyInstance.PhysMaterialOverride = Material;
		Box->RegisterComponent();
		Box->SetWorldLocation(Origin + Offset + FVector(0.f, 0.f, Top - 50.f));
		Blocks.Add(Owner);
	}

	// Calls the component directly at a fixed 30 steps a second; the world itself does not
	// advance.
	static void Tick(URainAudioComponent* Made, int32 Count = 1)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Made->TickComponent(1.f / 30.f, LEVELTICK_All, nullptr);
		}
	}

	static FString SwitchOf(const UAkComponent* Emitter)
	{
		const FString* State = Emitter->FindSwitchState(TEXT("Material"));
		return State != nullptr ? *State : FString();
	}

	TArray<FPhysicalSurfaceName> SavedSurfaces;
	TArray<AActor*> Blocks;
	FVector Origin = FVector::ZeroVector;
};

TEST_F(FRainAudioTest, TheEmittersStandInRingsAroundTheCentre)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 Outer;
		int32 OuterOffset;
		int32 Expected;
	};
	// One centre emitter plus eight inner ones gives 9, and four outer ones bring it to 13.
	const FCase Cases[] = {{TEXT("defaults"), 0, 0, 9}, {TEXT("four outer, turned 45°"), 4, 45, 13}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		RainAudioTweakables::EmitterCountOuter.GetMutable() = Case.Outer;
		RainAudioTweakables::EmitterOffsetAngleOuter.GetMutable() = Case.OuterOffset;
		URainAudioComponent* Made = Rain();
		Tick(Made);
		ASSERT_EQ(Made->RainStates.Num(), Case.Expected);
		EXPECT_EQ(Made->RainStates[0].Direction, FVector::ZeroVector);
		EXPECT_TRUE(Made->RainStates[0].Playback->GetName().StartsWith(TEXT("RainEmitter")));
		for (int32 Index = 1; Index < Made->RainStates.Num(); ++Index)
		{
			const bool bInner = Index <= 8;
			// Index 3 is the third inner emitter, at 90 degrees; index 10 is the second outer one,
			// at 45 + 90 = 135.
			const float Degrees = bInner ? 45.f * float(Index - 1) : 45.f + 90.f * float(Index - 9);
			const FVector Expected = FVector::ForwardVector.RotateAngleAxis(Degrees, FVector::UpVector);
			EXPECT_TRUE(Made->RainStates[Index].Direction.Equals(Expected, 1e-4f)) << Index;
			const FVector Placed = Made->RainStates[Index].Playback->GetComponentLocation() - Origin;
			EXPECT_TRUE(Placed.Equals(Expected * (bInner ? 800.f : 1600.f), 0.1f)) << Index << " over nothing: at the origin's height";
		}
		// Checks the sense of rotation against plain numbers, since the loop above takes its
		// expectation from the engine's own rotation.
		EXPECT_TRUE(Made->RainStates[2].Direction.Equals(FVector(0.7071f, 0.7071f, 0.f), 1e-3f)) << "turning towards the right axis";
		Made->DestroyComponent();
	}
}

TEST_F(FRainAudioTest, TheRainAmountIsSentOnceAChange)
{
	URainAudioComponent* Made = Rain();
	Tick(Made);
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	ASSERT_NE(Device->FindGlobalRTPCValue(TEXT("Weather_Rain_amount")), nullptr);
	EXPECT_FLOAT_EQ(*Device->FindGlobalRTPCValue(TEXT("Weather_Rain_amount")), 37.f);
	// Plants a marker in the device's table. Any further send would overwrite it, so finding -1
	// after three ticks proves that nothing was sent.
	Device->GlobalRTPCValues.Add(TEXT("Weather_Rain_amount"), -1.f);
	Tick(Made, 3);
	EXPECT_EQ(*Device->FindGlobalRTPCValue(TEXT("Weather_Rain_amount")), -1.f) << "the same strength is not sent again";
	EXPECT_EQ(ComponentCalls(Made->RainStates[4].Playback, EAkComponentCallKind::PostEvent, TEXT("Play_Rain_Loop")), 1);

	RainAudioTweakables::ForceRainAudioIntensity.GetMutable() = 0.f;
	Tick(Made);
	EXPECT_EQ(*Device->FindGlobalRTPCValue(TEXT("Weather_Rain_amount")), 0.f);
	for (const FRainState& State : Made->RainStates)
	{
		EXPECT_FALSE(State.bRainStarted);
		EXPECT_EQ(ComponentCalls(State.Playback, EAkComponentCallKind::PostEvent, TEXT("Stop_Rain_Loop")), 1);
	}
}

TEST_F(FRainAudioTest, EachEmitterSitsWhereTheRainLandsOnItsSurface)
{
	struct FCase
	{
		const TCHAR* Name;
		// A block under the emitter: its top above the origin (none at 0), its surface.
		float Top;
		EPhysicalSurface Surface;
		int32 Emitter;
		float Height;
		const TCHAR* Switch;
	};
	// Expected heights lie 2 above the landing: a roof at 300 gives 302, mud at -150 gives -148.
	// The drop to -1500 is first held at -800, which gives -798. The miss leaves the emitter at
	// the origin's height.
	const FCase Cases[] = {
		{TEXT("open sky: the rain falls on the suit"), -150.f, SurfaceType2, 0, 100.f, TEXT("PlayerSuit")},
		{TEXT("under a roof"), 300.f, SurfaceType1, 0, 302.f, TEXT("Roof")},
		{TEXT("a ring emitter on mud"), -150.f, SurfaceType2, 1, -148.f, TEXT("Mud")},
		{TEXT("above a drop of 1,500: held to 800 below"), -1500.f, SurfaceType2, 1, -798.f, TEXT("Mud")},
		{TEXT("above a drop past the trace: a miss"), -2100.f, SurfaceType2, 1, 0.f, TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Emitter 1 stands straight ahead on the inner ring, 800 out. The block's half width of
		// 200 keeps it clear of the centre.
		const FVector Under = Case.Emitter == 0 ? FVector::ZeroVector : FVector(800.f, 0.f, 0.f);
		Block(Under, Case.Top, 200.f, Case.Surface);
		URainAudioComponent* Made = Rain();
		Tick(Made);
		const UAkComponent* Emitter = Made->RainStates[Case.Emitter].Playback;
		EXPECT_NEAR(Emitter->GetComponentLocation().Z - Origin.Z, Case.Height, 0.01f);
		EXPECT_EQ(SwitchOf(Emitter), Case.Switch);
		// Holds for the miss too: an emitter without a landing still plays.
		EXPECT_TRUE(Made->RainStates[Case.Emitter].bRainStarted);
		Made->DestroyComponent();
		// The last three cases share one spot, so a block left at -150 would catch the trace meant
		// for the one at -1500.
		for (AActor* Placed : Blocks)
		{
			Placed->Destroy();
		}
		Blocks.Reset();
	}
}

TEST_F(FRainAudioTest, AHighLandingOccludesByHeightWhenAsked)
{
	// With a negative interval the emitter's own refresh is set to 0 and occlusion follows height:
	// a top at 398 puts the emitter at 400, and 400 / 800 = 0.5.
	RainAudioTweakables::OcclusionRefreshInterval.GetMutable() = -1.f;
	Block(FVector(800.f, 0.f, 0.f), 398.f, 200.f);
	URainAudioComponent* Made = Rain();
	Tick(Made);
	const UAkComponent* Ring = Made->RainStates[1].Playback;
	EXPECT_NEAR(Ring->GetOcclusionForAllListeners(), 0.5f, 1e-4f) << "400 above the origin of 800";
	EXPECT_EQ(Ring->OcclusionRefreshInterval, 0.f);
	RainAudioTweakables::OcclusionRefreshInterval.GetMutable() = 2.f;
	Tick(Made);
	EXPECT_EQ(Ring->OcclusionRefreshInterval, 2.f);
}

TEST_F(FRainAudioTest, OneEmitterIsTracedATickInTurn)
{
	URainAudioComponent* Made = Rain();
	Tick(Made);
	EXPECT_EQ(Made->GetTraceIndex(), 1);
	// A roof appears over the centre: only its turn finds it.
	Block(FVector::ZeroVector, 300.f, 100.f, SurfaceType1);
	// The first tick left the index at 1, so these seven trace emitters 1 to 7. The next two trace
	// 8 and then 0, where the roof is found.
	Tick(Made, 7);
	EXPECT_EQ(Made->GetTraceIndex(), 8);
	EXPECT_EQ(SwitchOf(Made->RainStates[0].Playback), TEXT("PlayerSuit"));
	Tick(Made, 2);
	EXPECT_EQ(Made->GetTraceIndex(), 1) << "wrapped";
	EXPECT_EQ(SwitchOf(Made->RainStates[0].Playback), TEXT("Roof"));
}

TEST_F(FRainAudioTest, SwitchedOffItRemovesEveryEmitterAndSwitchedOnRebuildsThem)
{
	URainAudioComponent* Made = Rain();
	Tick(Made);
	UAkComponent* First = Made->RainStates[0].Playback;
	RainAudioTweakables::EnableRainAudioComponent.GetMutable() = false;
	Tick(Made);
	EXPECT_EQ(Made->RainStates.Num(), 0);
	EXPECT_FALSE(IsValid(First));
	RainAudioTweakables::EnableRainAudioComponent.GetMutable() = true;
	Tick(Made);
	EXPECT_EQ(Made->RainStates.Num(), 9);
	// 17 is the centre plus 16, so 40 is cut to 16. The change takes effect on the next tick
	// without switching the component off.
	RainAudioTweakables::EmitterCountInner.GetMutable() = 40;
	Tick(Made);
	EXPECT_EQ(Made->RainStates.Num(), 17) << "a count past its range is held to it";
}
