// A move blocked where it starts asks the scene to put the body where it already is; such a repeat
// of the body's last update is left out. Leaving it out must change nothing anyone can see: which
// bodies a sweep meets and in what order depends on the broadphase's trees, and those on the order
// in which bodies were last updated before the frame steps set them to rest. So a jammed crowd,
// pushed about for frames with the world stepping between them, must play the same with repeats
// left out as with every update made, to the bit.
#include "BroadphaseTestTree.h"
#include "CollisionTestWorld.h"

#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Math/RandomStream.h"
#include "Private/SceneBodyUpdateRecord.h"
#include "WorldCollision.h"

#include <cstring>

namespace
{
	constexpr int32 CrowdColumns = 5;
	constexpr int32 CrowdRows = 4;
	constexpr float CrowdRadius = 30.f;
	constexpr float CrowdHalfHeight = 60.f;

	FString Bits(const FVector& V)
	{
		uint32 Words[3];
		std::memcpy(Words, &V, sizeof(Words));
		return FString::Printf(TEXT("%08x%08x%08x"), Words[0], Words[1], Words[2]);
	}

	// The broadphase as far as later walks and frame steps can tell: both trees' leaves depth
	// first, and each stage's list, by proxy index.
	FString DescribeBroadphase(const FBroadphaseTestTree& Tree)
	{
		FString Out;
		TFunction<void(const btDbvtNode*)> Walk = [&](const btDbvtNode* Node)
		{
			if (Node == nullptr)
			{
				return;
			}
			if (Node->isleaf())
			{
				Out += FString::Printf(TEXT("%d "), Tree.Proxies.IndexOfByKey(static_cast<btBroadphaseProxy*>(Node->data)));
				return;
			}
			Walk(Node->childs[0]);
			Walk(Node->childs[1]);
		};
		for (int32 Set = 0; Set < 2; ++Set)
		{
			Out += TEXT("| ");
			Walk(Tree.Broadphase.m_sets[Set].m_root);
		}
		for (int32 Stage = 0; Stage <= btDbvtBroadphase::STAGECOUNT; ++Stage)
		{
			Out += TEXT("| ");
			for (const btDbvtProxy* Proxy = Tree.Broadphase.m_stageRoots[Stage]; Proxy != nullptr; Proxy = Proxy->links[1])
			{
				Out += FString::Printf(TEXT("%d "), Tree.Proxies.IndexOfByKey(const_cast<btDbvtProxy*>(Proxy)));
			}
		}
		return Out;
	}

	FString LabelOf(const FHitResult& Hit)
	{
		const ACollisionTestActor* Actor = Cast<ACollisionTestActor>(Hit.GetActor());
		return Actor != nullptr ? Actor->Label : TEXT("-");
	}
}

class FSceneBodyRepeatTest : public FCollisionWorldTest
{
protected:
	virtual void TearDown() override
	{
		FSceneBodyUpdateRecord::SetRepeatsLeftOut(true);
		FCollisionWorldTest::TearDown();
	}

	// Everything the crowd's play shows: each move's end and what blocked it, and each frame's
	// probe sweeps, first block and all hits in order.
	FString PlayCrowd(bool bLeaveOutRepeats, uint64& OutLeftOut)
	{
		FSceneBodyUpdateRecord::SetRepeatsLeftOut(bLeaveOutRepeats);
		const uint64 LeftOutBefore = FSceneBodyUpdateRecord::CountLeftOut();
		UWorld* Crowd = UWorld::CreateWorld(EWorldType::Game, false, TEXT("CrowdMap"));
		Crowd->InitializeActorsForPlay(FURL());
		Crowd->BeginPlay();
		SpawnBox(Crowd, TEXT("Floor"), FVector(0.f, 0.f, -10.f), FVector(1000.f, 1000.f, 10.f));
		TArray<UCapsuleComponent*> Capsules;
		for (int32 Index = 0; Index < CrowdColumns * CrowdRows; ++Index)
		{
			// Touching: a push into a neighbour is blocked where it starts.
			const FVector Place((Index % CrowdColumns) * 2.f * CrowdRadius, (Index / CrowdColumns) * 2.f * CrowdRadius, CrowdHalfHeight + 1.f);
			Capsules.Add(Cast<UCapsuleComponent>(RootOf(SpawnCapsule(Crowd, FString::Printf(TEXT("C%d"), Index), Place, CrowdRadius, CrowdHalfHeight))));
		}

		FString Transcript;
		FRandomStream Random(73);
		const FCollisionShape Probe = FCollisionShape::MakeCapsule(CrowdRadius, CrowdHalfHeight);
		for (int32 Frame = 0; Frame < 20; ++Frame)
		{
			// Back and forth: the last to move in a frame is the first in the next, across the
			// world's step.
			for (int32 Step = 0; Step < Capsules.Num(); ++Step)
			{
				UCapsuleComponent* Capsule = Capsules[Frame % 2 == 0 ? Step : Capsules.Num() - 1 - Step];
				if (Step != 0 && Step != Capsules.Num() - 1 && Random.FRand() < 0.5f)
				{
					continue; // left to rest, so the frame steps set it apart
				}
				FScopedMovementUpdate Scope(Capsule, EScopedUpdate::DeferredUpdates);
				for (int32 Move = 0, Moves = Random.RandRange(1, 4); Move < Moves; ++Move)
				{
					if (Random.FRand() < 0.15f)
					{
						// Another body put somewhere between two moves, outside any scope.
						UCapsuleComponent* Other = Capsules[Random.RandRange(0, Capsules.Num() - 1)];
						if (Other != Capsule)
						{
							Other->SetWorldLocation(Other->GetComponentLocation() + FVector(Random.FRandRange(-0.5f, 0.5f), 0.f, 0.f));
						}
					}
					// Mostly into a neighbour (blocked where it starts), now and then away.
					const UCapsuleComponent* Other = Capsules[Random.RandRange(0, Capsules.Num() - 1)];
					FVector Delta = (Other->GetComponentLocation() - Capsule->GetComponentLocation()).GetSafeNormal2D() * Random.FRandRange(0.5f, 6.f);
					Delta = Random.FRand() < 0.25f ? -Delta : Delta;
					FHitResult Hit;
					Capsule->MoveComponent(Delta.IsNearlyZero() ? FVector(1.f, 0.f, 0.f) : Delta, Capsule->GetComponentQuat(), true, &Hit);
					Transcript += Bits(Capsule->GetComponentLocation()) + TEXT(":") + LabelOf(Hit) + TEXT(" ");
				}
			}
			Crowd->Tick(LEVELTICK_All, 1.f / 60.f);
			for (const UCapsuleComponent* Capsule : Capsules)
			{
				const FVector Start = Capsule->GetComponentLocation();
				// Long enough to cross the crowd: a sweep that meets a body where it starts takes
				// no more bodies, so the ones it met before tell the order it walked them in.
				const FVector End = Start + FVector(Random.FRandRange(-1.f, 1.f), Random.FRandRange(-1.f, 1.f), 0.f).GetSafeNormal() * 150.f;
				FHitResult First;
				Crowd->SweepSingleByChannel(First, Start, End, FQuat::Identity, ECC_Pawn, Probe);
				TArray<FHitResult> All;
				Crowd->SweepMultiByChannel(All, Start, End, FQuat::Identity, ECC_Pawn, Probe);
				Transcript += TEXT("\n") + LabelOf(First) + Bits(First.Location) + TEXT(" ") + Describe(All);
			}
			Transcript += TEXT("\n");
		}
		Crowd->DestroyWorld(false);
		OutLeftOut = FSceneBodyUpdateRecord::CountLeftOut() - LeftOutBefore;
		return Transcript;
	}
};

TEST_F(FSceneBodyRepeatTest, AJammedCrowdPlaysTheSameWithRepeatedBodyUpdatesLeftOut)
{
	uint64 LeftOut = 0;
	uint64 LeftOutWhenAllMade = 0;
	const FString WithRepeatsLeftOut = PlayCrowd(true, LeftOut);
	const FString WithEveryUpdate = PlayCrowd(false, LeftOutWhenAllMade);

	EXPECT_GT(LeftOut, 50u) << "the crowd must repeat updates for the comparison to mean anything";
	EXPECT_EQ(LeftOutWhenAllMade, 0u);
	EXPECT_EQ(WithRepeatsLeftOut, WithEveryUpdate);
}

// What leaving a repeat out rests on: the library's box update of the proxy it last updated, with
// the very same box, changes neither tree nor any stage's list; once another proxy was updated in
// between (or a frame step ran), the same repeat does change them.
TEST(SceneBodyRepeatBroadphaseTest, ARepeatedBoxChangesTheBroadphaseOnlyAfterAnotherUpdate)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bOtherBetween;
		bool bChanges;
	};
	const FCase Cases[] = {
		{TEXT("straight after its own update"), false, false},
		{TEXT("after another proxy's update"), true, true},
	};
	const btVector3 Character(35.f, 35.f, 90.f);
	for (const FCase& Case : Cases)
	{
		FRandomStream Random(11);
		FBroadphaseTestTree Plain;
		FBroadphaseTestTree Repeating;
		Plain.AddCrowd(Random, btVector3(0.f, 0.f, 0.f), Character);
		Random.Initialize(11);
		Repeating.AddCrowd(Random, btVector3(0.f, 0.f, 0.f), Character);
		bool bEverDiffered = false;
		for (int32 Frame = 0; Frame < 8; ++Frame)
		{
			for (int32 Index = Frame % 3; Index < 60; Index += 2 + Frame % 3)
			{
				const btVector3 Place = FBroadphaseTestTree::CrowdPlace(btVector3(0.f, 0.f, 0.f), Index) + RandomBroadphaseVector(Random, 20.f);
				const int32 Other = (Index + 7) % 60;
				const btVector3 OtherPlace = FBroadphaseTestTree::CrowdPlace(btVector3(0.f, 0.f, 0.f), Other);
				for (FBroadphaseTestTree* Tree : {&Plain, &Repeating})
				{
					Tree->Move(Index, Place, Character);
					if (Case.bOtherBetween)
					{
						Tree->Move(Other, OtherPlace, Character);
					}
				}
				Repeating.Move(Index, Place, Character);
			}
			bEverDiffered |= DescribeBroadphase(Plain) != DescribeBroadphase(Repeating);
			Plain.EndFrame();
			Repeating.EndFrame();
			bEverDiffered |= DescribeBroadphase(Plain) != DescribeBroadphase(Repeating);
		}
		EXPECT_EQ(bEverDiffered, Case.bChanges) << Case.Name;
	}
}

// When an update counts as a repeat: only straight after the same body's update by a move blocked
// where it starts inside a movement scope, with nothing else reaching a scene in between.
TEST_F(FSceneBodyRepeatTest, OnlyTheSameBodysUpdateWithNothingBetweenIsARepeat)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(UCapsuleComponent& Mover, UCapsuleComponent& Other, UWorld& InWorld)> Between;
		bool bRepeat;
	};
	const FCase Cases[] = {
		{TEXT("nothing between"), [](UCapsuleComponent&, UCapsuleComponent&, UWorld&) {}, true},
		{TEXT("a query between"), [](UCapsuleComponent& Mover, UCapsuleComponent&, UWorld& InWorld)
			{
				FHitResult Hit;
				InWorld.SweepSingleByChannel(Hit, Mover.GetComponentLocation(), Mover.GetComponentLocation() + FVector(100.f, 0.f, 0.f), FQuat::Identity, ECC_Pawn, FCollisionShape::MakeSphere(10.f));
			}, true},
		{TEXT("another body moved"), [](UCapsuleComponent&, UCapsuleComponent& Other, UWorld&) { Other.SetWorldLocation(Other.GetComponentLocation() + FVector(0.f, 5.f, 0.f)); }, false},
		{TEXT("another body removed"), [](UCapsuleComponent&, UCapsuleComponent& Other, UWorld&) { Other.UnregisterComponent(); }, false},
		{TEXT("the world stepped"), [](UCapsuleComponent&, UCapsuleComponent&, UWorld& InWorld) { InWorld.Tick(LEVELTICK_All, 1.f / 60.f); }, false},
		// A move nothing blocks is not remembered.
		{TEXT("it moved on"), [](UCapsuleComponent& Mover, UCapsuleComponent&, UWorld&) { Mover.MoveComponent(FVector(0.f, -5.f, 0.f), Mover.GetComponentQuat(), true); }, false},
		// Its body settings changed behind the component's back: the scene has not heard of them.
		{TEXT("its body's response changed"), [](UCapsuleComponent& Mover, UCapsuleComponent&, UWorld&) { Mover.BodyInstance.SetResponseToChannel(ECC_Camera, ECR_Overlap); }, false},
		{TEXT("its body's object type changed"), [](UCapsuleComponent& Mover, UCapsuleComponent&, UWorld&) { Mover.BodyInstance.SetObjectType(ECC_WorldDynamic); }, false},
		{TEXT("repeats not left out"), [](UCapsuleComponent&, UCapsuleComponent&, UWorld&) { FSceneBodyUpdateRecord::SetRepeatsLeftOut(false); }, false},
	};
	for (int32 Index = 0; Index < (int32)UE_ARRAY_COUNT(Cases); ++Index)
	{
		const FCase& Case = Cases[Index];
		FSceneBodyUpdateRecord::SetRepeatsLeftOut(true);
		const float Y = Index * 400.f;
		UCapsuleComponent* Mover = Cast<UCapsuleComponent>(RootOf(SpawnCapsule(World, TEXT("Mover"), FVector(0.f, Y, 100.f), 30.f, 60.f)));
		UCapsuleComponent* Other = Cast<UCapsuleComponent>(RootOf(SpawnCapsule(World, TEXT("Other"), FVector(200.f, Y, 100.f), 30.f, 60.f)));
		SpawnCapsule(World, TEXT("Touching"), FVector(60.f, Y, 100.f), 30.f, 60.f);
		const FCollisionScene& Scene = *World->GetCollisionScene();
		{
			FScopedMovementUpdate Scope(Mover, EScopedUpdate::DeferredUpdates);
			// Into the neighbour it touches: blocked where it starts.
			FHitResult Hit;
			Mover->MoveComponent(FVector(10.f, 0.f, 0.f), Mover->GetComponentQuat(), true, &Hit);
			ASSERT_TRUE(Hit.bBlockingHit && Hit.Time == 0.f) << Case.Name;
			Case.Between(*Mover, *Other, *World);
			EXPECT_EQ(FSceneBodyUpdateRecord::IsRepeat(*Mover, Scene), Case.bRepeat) << Case.Name;
		}
	}
	// Outside a movement scope nothing is remembered.
	UCapsuleComponent* Loose = Cast<UCapsuleComponent>(RootOf(SpawnCapsule(World, TEXT("Loose"), FVector(0.f, -400.f, 100.f), 30.f, 60.f)));
	SpawnCapsule(World, TEXT("Touching"), FVector(60.f, -400.f, 100.f), 30.f, 60.f);
	FHitResult Hit;
	Loose->MoveComponent(FVector(10.f, 0.f, 0.f), Loose->GetComponentQuat(), true, &Hit);
	EXPECT_TRUE(Hit.bBlockingHit && Hit.Time == 0.f);
	EXPECT_FALSE(FSceneBodyUpdateRecord::IsRepeat(*Loose, *World->GetCollisionScene()));
}
