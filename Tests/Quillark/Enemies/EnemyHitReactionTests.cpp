// Hit reactions: how many effects a frame the enemy's spawner makes, the gap after one, and what
// each effect is told of the hit (the bone struck, where, the kind of hit); on one enemy whose mesh
// has three bones along its height.
#include "EnemyWorldTest.h"

#include "AkAudioEvent.h"
#include "CoreGlobals.h"
#include "Engine/SkeletalMesh.h"
#include "Game/Animation/EnemyAnimInstance.h"
#include "EngineUtils.h"
#include "Game/Audio/ParticleAudioComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Enemies/HitReactionEffectSpawnerComponent.h"

#include <gtest/gtest.h>

namespace
{
class FEnemyHitReactionTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		SavedFrame = GFrameNumber;
		Enemy = SpawnEnemy(FVector(0.f, 0.f, 100.f), [](AEnemyTestEnemy* New) {
			New->FindComponentByClass<UHitReactionEffectSpawnerComponent>()->EffectContainerClass = AEnemyTestHitReaction::StaticClass();
			USkeletalMesh* Skeleton = NewObject<USkeletalMesh>(New);
			for (int32 Index = 0; Index < 3; ++Index)
			{
				FMeshBoneInfo& Bone = Skeleton->Bones.AddDefaulted_GetRef();
				Bone.Name = *FString::Printf(TEXT("bone_%d"), Index);
				Bone.ParentIndex = Index - 1;
				// Each bone 50 above its parent.
				Bone.RefPose = FTransform(FVector(0.f, 0.f, Index == 0 ? 0.f : 50.f));
			}
			New->GetMesh()->SetSkeletalMesh(Skeleton);
			New->GetMesh()->SetAnimInstanceClass(UEnemyAnimInstance::StaticClass());
		});
		Health = Enemy->GetHealthComponent();
	}

	void TearDown() override
	{
		EnemyTweakables::HitReactionsMaxPerFrame.GetMutable() = 0;
		EnemyTweakables::HitReactionsMinFramesBetween.GetMutable() = 0;
		GFrameNumber = SavedFrame;
		FEnemyWorldTest::TearDown();
	}

	void Hit(const FCorvainDamageEvent& Event = FCorvainDamageEvent()) { Health->OnVisualDamageTaken.Broadcast(Enemy, Event); }

	TArray<AEnemyTestHitReaction*> Reactions() const
	{
		TArray<AEnemyTestHitReaction*> Found;
		for (TActorIterator<AEnemyTestHitReaction> It(World); It; ++It)
		{
			Found.Add(*It);
		}
		return Found;
	}

	int32 IntParameter(const AEnemyTestHitReaction* Reaction, const TCHAR* Name) const
	{
		const FKZWParticleArgValue* Value = Reaction->GetKZWParticleComponent()->FindParameter(Name);
		return Value != nullptr ? Value->Int : INT32_MIN;
	}

	uint32 SavedFrame = 0;
	AEnemyTestEnemy* Enemy = nullptr;
	UHealthComponent* Health = nullptr;
};
}

// Both limits off: every hit. Max per frame 2: the third in a frame spawns nothing, the next
// frame spawns again. Min frames between 3: after a spawn in frame N, frames N+1 and N+2 spawn
// nothing, N itself and N+3 do.
TEST_F(FEnemyHitReactionTest, TheSpawnerKeepsToItsPerFrameLimitAndItsGap)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 MaxPerFrame;
		int32 MinFramesBetween;
		TArray<TPair<uint32, int32>> HitsByFrame;
		int32 Spawned;
	};
	const FCase Cases[] = {
		{TEXT("no limits"), 0, 0, {{100, 5}}, 5},
		{TEXT("two a frame"), 2, 0, {{100, 3}, {101, 1}}, 3},
		{TEXT("a gap of three frames"), 0, 3, {{100, 2}, {101, 1}, {102, 1}, {103, 1}}, 3},
		{TEXT("both"), 2, 3, {{100, 3}, {102, 2}, {103, 3}}, 4},
	};
	for (const FCase& Case : Cases)
	{
		for (AEnemyTestHitReaction* Old : Reactions())
		{
			Old->Destroy();
		}
		EnemyTweakables::HitReactionsMaxPerFrame.GetMutable() = Case.MaxPerFrame;
		EnemyTweakables::HitReactionsMinFramesBetween.GetMutable() = Case.MinFramesBetween;
		// Well after the previous case's frames.
		static uint32 Base = 1000;
		Base += 1000;
		for (const TPair<uint32, int32>& Frame : Case.HitsByFrame)
		{
			GFrameNumber = Base + Frame.Key;
			for (int32 Index = 0; Index < Frame.Value; ++Index)
			{
				Hit();
			}
		}
		const TArray<AEnemyTestHitReaction*> Spawned = Reactions();
		EXPECT_EQ(Spawned.Num(), Case.Spawned) << Case.Name;
		for (const AEnemyTestHitReaction* Reaction : Spawned)
		{
			EXPECT_TRUE(Reaction->IsLaunched()) << Case.Name;
			EXPECT_FLOAT_EQ(Reaction->GetKZWParticleComponent()->FindParameter(TEXT("splash_mult"))->GetFloat(), 1.f) << Case.Name;
		}
	}
}

// Bit 0 of the hit type is a multiplier above 1.05, bit 1 a stunned owner.
TEST_F(FEnemyHitReactionTest, TheHitTypeTellsMultipliedHitsAndStunnedOwners)
{
	struct FCase
	{
		float Multiplier;
		bool bStunned;
		int32 Type;
	};
	const FCase Cases[] = {{1.5f, true, 3}, {1.05f, false, 0}, {1.06f, false, 1}, {1.f, true, 2}};
	for (const FCase& Case : Cases)
	{
		Health->SetStunState(Case.bStunned ? ECharacterStunState::Stunned : ECharacterStunState::None);
		FCorvainDamageEvent Event;
		Event.LocalDamageMultiplier = Case.Multiplier;
		EXPECT_EQ(AHitReactionEffectContainerBase::GetHitType(Event, Health), Case.Type) << Case.Multiplier << " " << Case.bStunned;
	}
}

// The bone nearest the impact, or nearest the source when the hit has no point; without either
// the bone is -1 and the position the mesh's own.
TEST_F(FEnemyHitReactionTest, TheEffectIsToldTheBoneStruckAndWhere)
{
	const FVector MeshAt = Enemy->GetMesh()->GetComponentLocation();
	AActor* Source = World->SpawnActor<AEnemyTestGun>(AEnemyTestGun::StaticClass(), FTransform(MeshAt + FVector(300.f, 0.f, 95.f)));
	struct FCase
	{
		const TCHAR* Name;
		FVector Impact;
		AActor* Source;
		int32 Bone;
		FVector Position;
	};
	const FCase Cases[] = {
		{TEXT("an impact near the top bone"), MeshAt + FVector(20.f, 0.f, 90.f), nullptr, 2, MeshAt + FVector(20.f, 0.f, 90.f)},
		{TEXT("an impact near the root"), MeshAt + FVector(0.f, 10.f, 10.f), Source, 0, MeshAt + FVector(0.f, 10.f, 10.f)},
		{TEXT("no point: the bone nearest the source, at the bone"), FVector::ZeroVector, Source, 2, MeshAt + FVector(0.f, 0.f, 100.f)},
		{TEXT("no point, no source"), FVector::ZeroVector, nullptr, -1, MeshAt},
	};
	GFrameNumber = 5000;
	for (const FCase& Case : Cases)
	{
		FCorvainDamageEvent Event;
		Event.ImpactPoint = Case.Impact;
		Event.DamageSource = Case.Source;
		Event.DamageDirection = FVector(-1.f, 0.f, 0.f);
		++GFrameNumber;
		Hit(Event);
		TArray<AEnemyTestHitReaction*> Spawned = Reactions();
		ASSERT_EQ(Spawned.Num(), 1) << Case.Name;
		const AEnemyTestHitReaction* Reaction = Spawned[0];
		EXPECT_EQ(IntParameter(Reaction, TEXT("bone_index")), Case.Bone) << Case.Name;
		const FKZWParticleArgValue* Position = Reaction->GetKZWParticleComponent()->FindParameter(TEXT("hit_pos"));
		ASSERT_NE(Position, nullptr) << Case.Name;
		EXPECT_TRUE(Position->GetVector().Equals(Case.Position, 1e-2f)) << Case.Name << ": " << TCHAR_TO_UTF8(*Position->GetVector().ToString());
		const FKZWParticleArgValue* Direction = Reaction->GetKZWParticleComponent()->FindParameter(TEXT("hit_dir"));
		EXPECT_TRUE(Direction->GetVector().Equals(FVector(-1.f, 0.f, 0.f), 1e-4f)) << Case.Name;
		EXPECT_EQ(Reaction->GetKZWParticleComponent()->FindSkeletalMeshComponent(TEXT("owner_mesh")), Enemy->GetMesh()) << Case.Name;
		for (AEnemyTestHitReaction* Each : Spawned)
		{
			Each->Destroy();
		}
	}
}

// Each sound of the effect takes the event given for its own particle event; a sound with none
// given, or every sound when the spawner has no events, keeps its own.
TEST_F(FEnemyHitReactionTest, TheEffectsSoundsTakeTheEventsGivenForTheirParticleEvents)
{
	UHitReactionEffectSpawnerComponent* Spawner = Enemy->FindComponentByClass<UHitReactionEffectSpawnerComponent>();
	Spawner->EffectContainerClass = AEnemyTestSoundingHitReaction::StaticClass();
	UAkAudioEvent* SplashSound = NewObject<UAkAudioEvent>(World);
	UAkAudioEvent* Thunder = NewObject<UAkAudioEvent>(World);
	struct FCase
	{
		const TCHAR* Name;
		TMap<FName, UAkAudioEvent*> Events;
		UAkAudioEvent* Splash;
	};
	const FCase Cases[] = {
		{TEXT("no events"), {}, nullptr},
		{TEXT("one for the splash, one for no sound of the effect"), {{TEXT("thunder"), Thunder}, {TEXT("Splash"), SplashSound}}, SplashSound},
	};
	GFrameNumber = 7000;
	for (const FCase& Case : Cases)
	{
		Spawner->AudioEvents = Case.Events;
		++GFrameNumber;
		Hit();
		const TArray<AEnemyTestHitReaction*> Spawned = Reactions();
		ASSERT_EQ(Spawned.Num(), 1) << Case.Name;
		const AEnemyTestSoundingHitReaction* Reaction = Cast<AEnemyTestSoundingHitReaction>(Spawned[0]);
		ASSERT_NE(Reaction, nullptr) << Case.Name;
		EXPECT_EQ(Reaction->Splash->AkEvent, Case.Splash) << Case.Name;
		EXPECT_EQ(Reaction->Beat->AkEvent, nullptr) << Case.Name;
		Spawned[0]->Destroy();
	}
}

// The side of the body a hit landed on, by the enemy's facing; the forward axis itself is no side.
TEST_F(FEnemyHitReactionTest, TheAnimationTellsTheRightHalfOfTheBodyFromTheForwardAxis)
{
	const UEnemyAnimInstance* Animation = Cast<UEnemyAnimInstance>(Enemy->GetCharacterAnimInstance());
	ASSERT_NE(Animation, nullptr);
	ASSERT_EQ(Animation->EnemyCharacter, Enemy);
	Enemy->SetActorRotation(FRotator::ZeroRotator);
	const FVector At = Enemy->GetActorLocation();
	struct FCase
	{
		const TCHAR* Name;
		FVector Offset;
		bool bRight;
	};
	// Facing +X, the right hand is +Y.
	const FCase Cases[] = {
		{TEXT("right"), FVector(0.f, 50.f, 0.f), true},
		{TEXT("left"), FVector(0.f, -50.f, 0.f), false},
		{TEXT("on the forward axis"), FVector(100.f, 0.f, 20.f), false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Animation->WasHitOnRightHalfOfBody(At + Case.Offset), Case.bRight) << Case.Name;
	}
	// Turned to face +Y, the right hand is -X.
	EXPECT_TRUE(Animation->WasHitOnRightHalfOfBodyAtRot(At + FVector(-50.f, 0.f, 0.f), FRotator(0.f, 90.f, 0.f))) << "by the rotation given";
}
