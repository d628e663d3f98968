// Telegraphs and bullet effects: the radius indicator's disc and blink, the bullet indicator's
// markers, and the particle bullet handler.
#include "EnemyTelegraphTestTypes.h"
#include "EnemyWorldTest.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Components/KZWBulletHandlerComponent.h"
#include "Game/Enemies/RadiusIndicatorComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "KZWParticleEventStream.h"

#include <gtest/gtest.h>

namespace
{
	// Sets up the world for both indicators and, through a derived fixture, for the bullet
	// handler. The host's character stands at the origin and serves as the pawn a local player
	// controls.
	class FEnemyTelegraphTest : public FEnemyWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FEnemyWorldTest::SetUp();
			Player = PlaceHost(FVector::ZeroVector);
			// With no movement mode the character does not fall in a world without a floor, so
			// marker positions measured from it stay put.
			Player->GetCharacterMovement()->SetMovementMode(MOVE_None);
		}

		URadiusIndicatorComponent* AddDisc(int32 Segments, float EdgeWidth, float BlinkInterval = 0.f)
		{
			AActor* Owner = World->SpawnActor<AActor>();
			URadiusIndicatorComponent* Disc = NewObject<URadiusIndicatorComponent>(Owner);
			// The setters run before registration because the segment count is only stored when
			// set. The mesh built at registration then already has the wanted shape.
			Disc->SetNumSegments(Segments);
			Disc->SetEdgeWidth(EdgeWidth);
			Disc->SetBlinkInterval(BlinkInterval);
			// Each disc is the root of an actor of its own, so several can exist in one test
			// without affecting each other.
			Owner->SetRootComponent(Disc);
			Disc->RegisterComponent();
			return Disc;
		}

		UEnemyTestBulletIndicator* AddBulletIndicator(APawn* Pawn)
		{
			UEnemyTestBulletIndicator* Indicator = NewObject<UEnemyTestBulletIndicator>(Pawn);
			Indicator->IndicatorMesh = NewObject<UStaticMesh>();
			Indicator->AttachToComponent(Pawn->GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
			Indicator->RegisterComponent();
			return Indicator;
		}

		// The caller's pointer is what keeps the bullet alive: the indicator drops a threat whose
		// bullet is gone. A test that wants the threat to last must hold on to the result.
		static TSharedPtr<FBulletInstance, ESPMode::ThreadSafe> BulletAt(const FVector& Location)
		{
			TSharedPtr<FBulletInstance, ESPMode::ThreadSafe> Bullet = MakeShared<FBulletInstance, ESPMode::ThreadSafe>();
			Bullet->Position = Location;
			return Bullet;
		}

		APlayerCharacter* Player = nullptr;
	};
}

TEST_F(FEnemyTelegraphTest, ARadiusIndicatorsDiscAndRimHaveTheirOwnVerticesAndColours)
{
	struct FCase
	{
		int32 Segments;
		float EdgeWidth;
		int32 Vertices;
		int32 Triangles;
	};
	// With a rim there are 6 vertices and 3 triangles per segment, without one 2 vertices and 1
	// triangle, plus a single centre vertex in either case. Four segments with a rim make 1 + 6 *
	// 4 = 25 vertices and 12 triangles; without it, 1 + 2 * 4 = 9 and 4.
	for (const FCase& Case : {FCase{4, 5.f, 25, 12}, FCase{4, 0.f, 9, 4}, FCase{30, 5.f, 181, 90}})
	{
		URadiusIndicatorComponent* Disc = AddDisc(Case.Segments, Case.EdgeWidth);
		ASSERT_EQ(Disc->GetNumSections(), 1);
		const FProcMeshSection& Section = *Disc->GetProcMeshSection(0);
		EXPECT_EQ(Section.ProcVertexBuffer.Num(), Case.Vertices) << Case.Segments << " segments, rim " << Case.EdgeWidth;
		EXPECT_EQ(Section.ProcIndexBuffer.Num(), 3 * Case.Triangles) << Case.Segments << " segments, rim " << Case.EdgeWidth;
		EXPECT_FALSE(Section.bEnableCollision);
	}

	URadiusIndicatorComponent* Disc = AddDisc(4, 5.f);
	const FProcMeshSection* Section = Disc->GetProcMeshSection(0);
	EXPECT_EQ(Section->ProcVertexBuffer[0].Color, Disc->InnerColor.ToFColor(false)) << "the centre";
	EXPECT_EQ(Section->ProcVertexBuffer[1].Color, Disc->InnerColor.ToFColor(false)) << "the disc's edge";
	// Vertices 1 and 3 share a place but not a colour. Were they one vertex, the inner colour
	// would blend into the rim instead of ending at a sharp line.
	EXPECT_EQ(Section->ProcVertexBuffer[3].Color, Disc->EdgeColor.ToFColor(false)) << "the rim at the same place";
	EXPECT_TRUE(Section->ProcVertexBuffer[1].Position.Equals(Section->ProcVertexBuffer[3].Position));
	// The radius of 100 plus the rim's width of 5.
	EXPECT_TRUE(Section->ProcVertexBuffer[4].Position.Equals(FVector(105.f, 0.f, 0.f), 1e-3f)) << "the rim's outside";
	EXPECT_EQ(Disc->GetCollisionEnabled(), ECollisionEnabled::NoCollision) << "without the profiles loaded too";

	Disc->SetNumSegments(8);
	// Still 1 + 6 * 4: the new segment count waits for the next rebuild, which the change of
	// radius below brings about, giving 1 + 6 * 8 = 49.
	EXPECT_EQ(Disc->GetProcMeshSection(0)->ProcVertexBuffer.Num(), 25) << "stored only";
	Disc->SetRadius(300.f);
	EXPECT_EQ(Disc->GetProcMeshSection(0)->ProcVertexBuffer.Num(), 49) << "rebuilt at once";
	EXPECT_TRUE(Disc->GetProcMeshSection(0)->ProcVertexBuffer[1].Position.Equals(FVector(300.f, 0.f, 0.f), 1e-3f));
}

TEST_F(FEnemyTelegraphTest, ABlinkingDiscIsShownAndHiddenForOneIntervalInTurn)
{
	URadiusIndicatorComponent* Steady = AddDisc(8, 5.f);
	URadiusIndicatorComponent* Blinking = AddDisc(8, 5.f, 0.25f);
	// A disc that does not blink has nothing to do per frame, so its tick stays off.
	EXPECT_FALSE(Steady->IsComponentTickEnabled());
	TArray<bool> Shown;
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Step();
		Shown.Add(Blinking->IsVisible());
		EXPECT_TRUE(Steady->IsVisible());
	}
	int32 Switches = 0;
	// Counts the current run of equal frames, starting with frame 0. At a switch it goes back to 0
	// and is raised to 1 at once for the frame that switched.
	int32 Run = 1;
	int32 ShortestInnerRun = 60;
	for (int32 Frame = 1; Frame < Shown.Num(); ++Frame)
	{
		if (Shown[Frame] != Shown[Frame - 1])
		{
			++Switches;
			// The run that ends at the first switch is left out, since it depends on when the
			// recording began. The run after the last switch is never closed and so is not
			// measured either.
			ShortestInnerRun = Switches > 1 ? FMath::Min(ShortestInnerRun, Run) : ShortestInnerRun;
			Run = 0;
		}
		++Run;
	}
	// Switches are due at 0.25, 0.5 and 0.75 s. The one at 1 s may fall just inside or just
	// outside the 60 recorded frames, hence three or four.
	EXPECT_GE(Switches, 3) << "a second holds four intervals";
	EXPECT_LE(Switches, 4);
	// 0.25 s at 60 frames a second is 15 frames.
	EXPECT_GE(ShortestInnerRun, 15) << "each state lasts a quarter of a second";
}

TEST_F(FEnemyTelegraphTest, BulletMarkersComeFromAPoolOf128AndFadeOutOnceNotConfirmed)
{
	UEnemyTestBulletIndicator* Indicator = AddBulletIndicator(Player);
	// Taking all the indices in order also empties the free list, so the free counts further down
	// contain nothing but indices that came back.
	for (int32 Index = 0; Index < UBulletIndicatorComponent::MaxIndicators; ++Index)
	{
		ASSERT_EQ(Indicator->TakeIndex(), Index);
	}
	EXPECT_EQ(Indicator->TakeIndex(), INDEX_NONE) << "the 129th";
	EXPECT_NE(Indicator->GetIndicators()[0].Mesh, nullptr);

	// One threat 500 along +Y of the pawn, confirmed every frame for 30 frames.
	TSharedPtr<FBulletInstance, ESPMode::ThreadSafe> Bullet = BulletAt(FVector(0.f, 500.f, 0.f));
	Indicator->Track(Bullet, 5);
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		Step();
		// Track confirms the marker for the first step and this does so for the 29 that follow.
		// Nothing is confirmed after the last frame, so the step after the loop is the first one
		// without confirmation.
		if (Frame + 1 < 30)
		{
			Indicator->Confirm(5);
		}
	}
	// A reference, not a copy: the checks after the later steps read the marker's new state
	// through it.
	const UBulletIndicatorComponent::FIndicator& Marker = Indicator->GetIndicators()[5];
	EXPECT_EQ(Marker.State, UBulletIndicatorComponent::EIndicatorState::Shown) << "faded in within 0.2 s";
	EXPECT_FLOAT_EQ(Marker.Opacity, 1.f);
	// The marker sits 75 units from the indicator towards the threat, not at the threat itself,
	// which is 500 away. Along +Y that is also a yaw of 90.
	const FVector Expected = Indicator->GetComponentLocation() + FVector(0.f, 75.f, 0.f);
	EXPECT_TRUE(Marker.Mesh->GetComponentLocation().Equals(Expected, 1e-2f)) << TCHAR_TO_UTF8(*Marker.Mesh->GetComponentLocation().ToString());
	EXPECT_NEAR(Marker.Mesh->GetComponentRotation().Yaw, 90.f, 1e-2f);
	const float Scale = Marker.Mesh->GetComponentScale().X;
	EXPECT_GE(Scale, 1.f);
	EXPECT_LE(Scale, 1.17f + 1e-4f) << "the pulse";

	// Not confirmed: it fades out, and its index is free only once it is transparent.
	Step();
	// The threat's entry goes at once, but its index does not come back yet. Freeing it during the
	// fade would let a new threat take over a marker that is still visible.
	EXPECT_EQ(Indicator->GetNumTracked(), 0);
	EXPECT_EQ(Marker.State, UBulletIndicatorComponent::EIndicatorState::FadingOut);
	EXPECT_EQ(Indicator->GetNumFree(), 0);
	Step(20);
	EXPECT_EQ(Marker.State, UBulletIndicatorComponent::EIndicatorState::Free);
	EXPECT_EQ(Marker.Opacity, 0.f);
	EXPECT_EQ(Indicator->GetNumFree(), 1);
	EXPECT_EQ(Indicator->TakeIndex(), 5) << "reused with its mesh";

	// A threat that is gone drops its entry.
	Indicator->Track(BulletAt(FVector(500.f, 0.f, 0.f)), 5);
	// The bullet was a temporary that nothing held after Track returned. Index 5 was confirmed for
	// this tick, so the entry goes because its bullet is gone and not for lack of confirmation.
	Step();
	EXPECT_EQ(Indicator->GetNumTracked(), 0);
}

TEST_F(FEnemyTelegraphTest, ABulletIndicatorOnAPawnNoLocalPlayerControlsDoesNothing)
{
	APawn* Other = World->SpawnActor<APawn>(FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	// A plain pawn has no root component, and the indicator needs one to attach to.
	USceneComponent* Root = NewObject<USceneComponent>(Other);
	Other->SetRootComponent(Root);
	Root->RegisterComponent();
	UEnemyTestBulletIndicator* Indicator = AddBulletIndicator(Other);
	const int32 Index = Indicator->TakeIndex();
	TSharedPtr<FBulletInstance, ESPMode::ThreadSafe> Bullet = BulletAt(FVector(0.f, 500.f, 0.f));
	Indicator->Track(Bullet, Index);
	// Nothing confirms the index during these steps. On the player's pawn a single such step ended
	// the tracking, so an entry that remains shows that the tick did no work.
	Step(30);
	EXPECT_EQ(Indicator->GetNumTracked(), 1) << "no expiry";
	EXPECT_EQ(Indicator->GetIndicators()[Index].Opacity, 0.f) << "no fading";
}

namespace
{
	// Adds an actor carrying a bullet handler, and the world's particle event stream, through
	// which the tests see the effects that the handler starts and frees.
	class FEnemyBulletHandlerTest : public FEnemyTelegraphTest
	{
	protected:
		virtual void SetUp() override
		{
			FEnemyTelegraphTest::SetUp();
			Owner = World->SpawnActor<AActor>();
			USceneComponent* Root = NewObject<USceneComponent>(Owner);
			Owner->SetRootComponent(Root);
			Root->RegisterComponent();
			// An actor has no location without a root, so it is moved only now. Being away from
			// the origin keeps world positions and offsets from the owner apart.
			Owner->SetActorLocation(FVector(1000.f, 0.f, 0.f));
			Handler = NewObject<UKZWBulletHandlerComponent>(Owner);
			// The effect's name is set before registration, so SpawnPfx, which takes no name, has
			// one to use from the start.
			Handler->EffectName = TEXT("BulletPfx");
			Handler->RegisterComponent();
			Stream = FKZWParticleEventStream::GetGlobal(World);
		}

		AActor* Owner = nullptr;
		UKZWBulletHandlerComponent* Handler = nullptr;
		FKZWParticleEventStream* Stream = nullptr;
	};
}

TEST_F(FEnemyBulletHandlerTest, IndicesRiseFromZeroAndStartAgainOnceNoneIsHeld)
{
	ASSERT_NE(Stream, nullptr);
	EXPECT_EQ(Handler->SpawnPfx(FVector::ZeroVector, EBulletHandlerSpace::World), 0);
	EXPECT_EQ(Handler->SpawnPfx(FVector::ZeroVector, EBulletHandlerSpace::World), 1);
	// An effect with its own name and colour draws from the same count as SpawnPfx, so it gets 2
	// and not an index from a separate series.
	EXPECT_EQ(Handler->SpawnPfxEffect(TEXT("Other"), FVector::ZeroVector, EBulletHandlerSpace::World, FLinearColor::Red), 2);
	EXPECT_EQ(Stream->GetTrackedEffectName(Handler->GetPfxHandle(2)), FName(TEXT("Other")));
	// The handle is read before the removal, because afterwards index 1 no longer leads to it.
	const uint32 Freed = Handler->GetPfxHandle(1);
	Handler->RemovePfx(1);
	EXPECT_EQ(Handler->GetPfxCount(), 2);
	EXPECT_FALSE(Handler->ContainsPfxIndex(1));
	EXPECT_FALSE(Stream->IsTrackedHandleLive(Freed));
	// The gap at 1 is not filled: numbering goes on after the highest index given out, so an index
	// someone still remembers cannot come to mean another effect while others live.
	EXPECT_EQ(Handler->SpawnPfx(FVector::ZeroVector, EBulletHandlerSpace::World), 3) << "not reused while others live";
	Handler->RemovePfx(7);
	EXPECT_EQ(Handler->GetPfxCount(), 3) << "an index not held";
	Handler->RemoveAllPfx();
	EXPECT_EQ(Handler->GetPfxCount(), 0);
	EXPECT_EQ(Handler->SpawnPfx(FVector::ZeroVector, EBulletHandlerSpace::World), 0);
	// Removing the last held index by itself restarts the numbering, just as RemoveAllPfx does.
	Handler->RemovePfx(0);
	EXPECT_EQ(Handler->SpawnPfx(FVector::ZeroVector, EBulletHandlerSpace::World), 0) << "the last one removed";

	EXPECT_EQ(Handler->GetPfxWorldLocation(9), FVector::ZeroVector) << "an index not held";
	// Updating an index that is not held adds no entry: the count stays at the one effect spawned
	// above.
	Handler->UpdatePfxLocation(9, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Handler->GetPfxCount(), 1);
	const uint32 Live = Handler->GetPfxHandle(0);
	Owner->Destroy();
	EXPECT_FALSE(Stream->IsTrackedHandleLive(Live)) << "freed at end of play";
}

TEST_F(FEnemyBulletHandlerTest, AnEffectFollowsItsOwnerInTheSpaceItWasGiven)
{
	// The same vector is a world position for the first effect but an offset from the owner for
	// the other two.
	const int32 InWorld = Handler->SpawnPfx(FVector(100.f, 0.f, 0.f), EBulletHandlerSpace::World);
	const int32 Following = Handler->SpawnPfx(FVector(100.f, 0.f, 0.f), EBulletHandlerSpace::ParentLocation);
	const int32 Turning = Handler->SpawnPfx(FVector(100.f, 0.f, 0.f), EBulletHandlerSpace::ParentLocationRotation);
	Owner->SetActorLocationAndRotation(FVector(0.f, 1000.f, 0.f), FRotator(0.f, 90.f, 0.f));
	EXPECT_TRUE(Handler->GetPfxWorldLocation(InWorld).Equals(FVector(100.f, 0.f, 0.f)));
	EXPECT_TRUE(Handler->GetPfxWorldLocation(Following).Equals(FVector(100.f, 1000.f, 0.f), 1e-3f)) << "moves, does not turn";
	// The offset (100, 0, 0) turned by the owner's 90 degrees points along +Y, which gives (0,
	// 1000, 0) + (0, 100, 0).
	EXPECT_TRUE(Handler->GetPfxWorldLocation(Turning).Equals(FVector(0.f, 1100.f, 0.f), 1e-3f)) << "turns with it";
	Handler->UpdatePfxLocation(Turning, FVector(100.f, 0.f, 0.f));
	// The owner still faces 90 degrees, yet the new offset is not turned: (0, 1000, 0) + (100, 0,
	// 0). Passing the spawn's vector again therefore does not give the spawn's position.
	EXPECT_TRUE(Handler->GetPfxWorldLocation(Turning).Equals(FVector(100.f, 1000.f, 0.f), 1e-3f)) << "an update is an offset in world orientation";

	// Every tick each effect gets its parameters; "init" is 1 once.
	Stream->SetLogsTrackedArgs(true);
	Step(3);
	const uint32 Handle = Handler->GetPfxHandle(Turning);
	int32 Inits = 0;
	int32 Frames = 0;
	for (const FKZWParticleStreamCall& Call : Stream->GetCalls())
	{
		// All three effects write to the same log, so the calls are narrowed to one handle.
		if (Call.Kind == EKZWParticleStreamCallKind::TrackedArg && Call.Id == Handle && Call.Name == FName(TEXT("init")))
		{
			++Frames;
			// Adding up the values tells how often the flag was set: over three frames 1, 0, 0
			// gives 1, while a flag that stayed on would give 3.
			Inits += Call.Value.Int;
		}
	}
	Stream->SetLogsTrackedArgs(false);
	EXPECT_EQ(Frames, 3);
	EXPECT_EQ(Inits, 1);
	// The stream receives the world position after the update above, not the offset that was
	// passed in.
	EXPECT_TRUE(Stream->FindTrackedArg(Handle, TEXT("pos"))->GetVector().Equals(FVector(100.f, 1000.f, 0.f), 1e-3f));
	EXPECT_FLOAT_EQ(Stream->FindTrackedArg(Handle, TEXT("radius"))->GetFloat(), 50.f);
	EXPECT_FLOAT_EQ(Stream->FindTrackedArg(Handle, TEXT("phase"))->GetFloat(), 1.f);
	EXPECT_EQ(Stream->FindTrackedArg(Handle, TEXT("random_seed"))->Int, Handler->GetRandomSeed());
}
