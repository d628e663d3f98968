// The grabbing enemy: what it may catch, the pull to its mouth, the rhythm of its bites, the
// release and the cooldown, and its senses; one host player on a floor and the enemy.
#include "EnemyWorldTest.h"

#include "AbilitySystemComponent.h"
#include "CorvainGameplayTags.h"
#include "Engine/BlockingVolume.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/Behaviors/BehaviorImmobilizingHazard.h"
#include "Game/Enemies/FlyingEnemyBase.h"
#include "Game/Enemies/ImmobilizingHazardEnemy.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "BuildPaths.h"
#include "GameplayTagsManager.h"
#include "Misc/Paths.h"
#include "GameFramework/CharacterMovementComponent.h"

#include <gtest/gtest.h>

namespace
{
constexpr float GrabFrame = 1.f / 60.f;

class FEnemyGrabTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		// The immunity and immobilized tags are the game's own: the tag table must hold them.
		// (from the project's tag configuration, whatever directory the tests run in).
		FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
		UGameplayTagsManager::Get().ConstructGameplayTagTree();
		FEnemyWorldTest::SetUp();
		World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(20.f, 20.f, 0.1f)));
		Player = PlaceHost(FVector(80.f, 0.f, 100.f));
		// The player's content lets hazards pull it.
		FBoolProperty* AllowPull = CastField<FBoolProperty>(ACorvainCharacter::StaticClass()->FindPropertyByName(TEXT("bAllowHazardPull")));
		ASSERT_NE(AllowPull, nullptr);
		AllowPull->SetPropertyValue_InContainer(Player, true);
		Player->GetHealthComponent()->MaximumMaxHealth = 100.f;
		Player->GetHealthComponent()->ResetMaxHealth(100.f);
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Grabber = World->SpawnActor<AImmobilizingHazardEnemy>(AImmobilizingHazardEnemy::StaticClass(), FTransform(FVector(0.f, 0.f, 100.f)), Params);
		ASSERT_NE(Grabber, nullptr);
		FCorvainDamageDescriptor Bite;
		Bite.Damage = 5.f;
		Bite.DamageTarget = static_cast<uint8>(EDamageTarget::Player);
		Grabber->Damage = {Bite};
		Step(2);
	}

	float Health() const { return Player->GetHealthComponent()->Health; }

	APlayerCharacter* Player = nullptr;
	AImmobilizingHazardEnemy* Grabber = nullptr;
};
}

// A player at the mouth: the first bite 0.5 s after the grab, then one every 2.1 s, let go after
// the third, and no grab again until 3 s later.
TEST_F(FEnemyGrabTest, BitesComeAtTheirRhythmAndTheReleaseStartsTheCooldown)
{
	ASSERT_TRUE(Grabber->TryCatchCharacter(Player));
	EXPECT_EQ(Grabber->GetCaughtCharacter(), Player);
	EXPECT_TRUE(Player->IsImmobilized());
	EXPECT_EQ(Player->GetAffectingHazard(), Grabber);
	EXPECT_FALSE(Grabber->TryCatchCharacter(Player)) << "a second catch while holding";

	TArray<int32> BiteFrames;
	int32 ReleaseFrame = -1;
	float Before = Health();
	for (int32 Frame = 1; Frame <= 360 && ReleaseFrame < 0; ++Frame)
	{
		Step();
		if (Health() < Before)
		{
			BiteFrames.Add(Frame);
			Before = Health();
		}
		if (Grabber->GetCaughtCharacter() == nullptr)
		{
			ReleaseFrame = Frame;
		}
	}
	ASSERT_EQ(BiteFrames.Num(), 3);
	EXPECT_NEAR(BiteFrames[0] * GrabFrame, 0.5f, 2.5f * GrabFrame);
	EXPECT_NEAR((BiteFrames[1] - BiteFrames[0]) * GrabFrame, 2.1f, 1.5f * GrabFrame);
	EXPECT_NEAR((BiteFrames[2] - BiteFrames[1]) * GrabFrame, 2.1f, 1.5f * GrabFrame);
	EXPECT_EQ(ReleaseFrame, BiteFrames[2]) << "let go with the third bite";
	EXPECT_FALSE(Player->IsImmobilized());
	EXPECT_EQ(Player->GetAffectingHazard(), nullptr);
	EXPECT_FLOAT_EQ(Grabber->GetGrabCooldown(), Grabber->GrabCooldownAfterSuccessfulGrab) << "the max-hits cooldown is never read";

	Step(170);
	EXPECT_FALSE(Grabber->TryCatchCharacter(Player)) << "on cooldown";
	Step(15);
	EXPECT_TRUE(Grabber->TryCatchCharacter(Player)) << "3 s on";
}

// A player 150 units from the mouth is pulled in until within 101 of it, and no time within reach
// counts before it gets there.
TEST_F(FEnemyGrabTest, APlayerOutOfReachIsPulledToWithinItBeforeAnyBite)
{
	Player->SetActorLocation(FVector(150.f, 0.f, 100.f));
	const float Start = Health();
	ASSERT_TRUE(Grabber->TryCatchCharacter(Player));
	float Distance = FVector::Dist(Player->GetActorLocation(), Grabber->GetMouthLocation());
	int32 Frames = 0;
	for (; Frames < 60 && Distance > 101.f; ++Frames)
	{
		Step();
		const float Now = FVector::Dist(Player->GetActorLocation(), Grabber->GetMouthLocation());
		EXPECT_LT(Now, Distance + 1e-3f) << Frames;
		Distance = Now;
	}
	EXPECT_LE(Distance, 101.f);
	EXPECT_GT(Frames, 3) << "400 a second: about 7 frames for 49 units";
	EXPECT_GT(Grabber->PullProgress, 0.25f);
	Step(25);
	EXPECT_EQ(Health(), Start) << "the half second counts only within reach";
	Step(10);
	EXPECT_LT(Health(), Start);
}

// The immunity tag, invulnerability and the cooldown refuse a grab; an escape lets go and starts
// the cooldown; a held player who goes away is let go on the host.
TEST_F(FEnemyGrabTest, ImmunityInvulnerabilityAndCooldownRefuseAndAnEscapeLetsGo)
{
	UAbilitySystemComponent* Abilities = Player->GetAbilitySystemComponent();
	const FGameplayTag Immunity = FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Status_Immunity_GrabAttacks);
	Abilities->AddLooseGameplayTag(Immunity);
	EXPECT_FALSE(Grabber->TryCatchCharacter(Player));
	Abilities->RemoveLooseGameplayTag(Immunity);
	EXPECT_FALSE(Player->IsImmobilized()) << "a refused grab changes nothing";

	ASSERT_TRUE(Grabber->TryCatchCharacter(Player));
	Player->EscapeImmobilizingHazard();
	EXPECT_EQ(Grabber->GetCaughtCharacter(), nullptr);
	EXPECT_FALSE(Player->IsImmobilized());
	EXPECT_TRUE(Grabber->IsGrabOnCooldown());
	EXPECT_FALSE(Grabber->TryCatchCharacter(Player));

	// A held player who dies, nobody else alive: the hazard only forgets it, with no cooldown.
	Step(200);
	ASSERT_TRUE(Grabber->TryCatchCharacter(Player));
	Player->GetHealthComponent()->bIsAlive = false;
	Step();
	EXPECT_EQ(Grabber->GetCaughtCharacter(), nullptr);
	EXPECT_FALSE(Grabber->IsGrabOnCooldown());
	EXPECT_TRUE(Player->IsImmobilized()) << "the body stays where it was held";
	Player->HandleLeftImmobilizingHazard(nullptr);
	Player->GetHealthComponent()->bIsAlive = true;

	// The enemy's death frees the player through its tick.
	Step(200);
	ASSERT_TRUE(Grabber->TryCatchCharacter(Player));
	Grabber->GetHealthComponent()->bIsAlive = false;
	Step();
	EXPECT_FALSE(Player->IsImmobilized()) << "a hazard no longer alive holds nobody";
}

// The flying base walks on the flying movement from the start.
TEST_F(FEnemyGrabTest, TheFlyingBaseFliesOnTheFlyingMovement)
{
	AFlyingEnemyBase* Flyer = World->SpawnActor<AFlyingEnemyBase>(AFlyingEnemyBase::StaticClass(), FTransform(FVector(500.f, 500.f, 300.f)));
	ASSERT_NE(Flyer, nullptr);
	EXPECT_TRUE(Flyer->bFlying);
	ASSERT_NE(Flyer->FlyingMovementComponent, nullptr);
	EXPECT_EQ(Flyer->FlyingMovementComponent, Flyer->GetCharacterMovement());
}

// The senses: a player in the sphere round the ground below the mouth, or on the line up to it.
TEST_F(FEnemyGrabTest, TheSensesFindThePlayerInTheSphereOrOnTheLineToTheMouth)
{
	Grabber->MouthLocationOffset = FVector(0.f, 0.f, 400.f);
	AEnemyControllerBase* Controller = World->SpawnActor<AEnemyControllerBase>();
	Controller->Possess(Grabber);
	UBehaviorImmobilizingHazard* Senses = NewObject<UBehaviorImmobilizingHazard>(Controller);
	Senses->RegisterEnemy(Controller, Grabber);
	ASSERT_TRUE(Senses->IsRunnableMaster());
	Senses->EnterRunning();
	struct FCase
	{
		const TCHAR* Name;
		FVector At;
		bool bSensed;
	};
	// The focus is on the floor below the mouth; the line runs up to z 500.
	const FCase Cases[] = {
		{TEXT("within the sphere"), FVector(250.f, 0.f, 100.f), true},
		{TEXT("out of both"), FVector(1000.f, 0.f, 100.f), false},
		{TEXT("on the line, above the sphere"), FVector(100.f, 0.f, 420.f), true},
		{TEXT("120 from the line counts"), FVector(120.f, 0.f, 450.f), true},
	};
	for (const FCase& Case : Cases)
	{
		Player->SetActorLocation(Case.At);
		Senses->Update(GrabFrame);
		EXPECT_EQ(Senses->GetSensedCharacter() == Player, Case.bSensed) << Case.Name;
	}
	Senses->bDynamicTentacleEndSensingRadius = true;
	EXPECT_NEAR(Senses->GetTentacleEndSensingRadius(), 300.f + (FMath::Sin(World->GetTimeSeconds() * 0.5f) + 1.f) * 0.5f * 185.f, 1e-3f);
}

// The mouth turns with the actor; a cooldown of exactly 0 after an escape is no cooldown.
TEST_F(FEnemyGrabTest, TheMouthTurnsWithTheActorAndAZeroCooldownAllowsTheNextGrab)
{
	EXPECT_EQ(Grabber->GetMouthLocation(), Grabber->GetActorLocation());
	Grabber->MouthLocationOffset = FVector(100.f, 0.f, 0.f);
	Grabber->SetActorRotation(FRotator(0.f, 90.f, 0.f));
	const FVector Mouth = Grabber->GetMouthLocation() - Grabber->GetActorLocation();
	EXPECT_NEAR(Mouth.X, 0.f, 1e-3f);
	EXPECT_NEAR(Mouth.Y, 100.f, 1e-3f);
	EXPECT_NEAR(Mouth.Z, 0.f, 1e-3f);

	Grabber->GrabCooldownAfterSuccessfulGrab = 0.f;
	ASSERT_TRUE(Grabber->TryCatchCharacter(Player));
	Player->EscapeImmobilizingHazard();
	EXPECT_FLOAT_EQ(Grabber->GetGrabCooldown(), 0.f);
	EXPECT_FALSE(Grabber->IsGrabOnCooldown());
	EXPECT_TRUE(Grabber->TryCatchCharacter(Player));
}
