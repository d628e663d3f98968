// The grabbing enemy in co-op: the host's enemy catches the client's player, the catch and the
// release reach the client through the replicated held character, and each bite costs the
// client's player once, decided by the host whatever the client's machine does with the bite.
#include "CoreMinimal.h"
#include "EnemyTestTypes.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Enemies/ImmobilizingHazardEnemy.h"
#include "Game/Player/PlayerCharacter.h"
#include "BuildPaths.h"
#include "GameplayTagsManager.h"
#include "Misc/Paths.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Net/NetPairTest.h"
#include "ZRNTweakableRegistry.h"

namespace
{
class FEnemyGrabCoopTest : public FNetPairTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		// The immobilized tag is the game's own: the tag table must hold it.
		// (from the project's tag configuration, whatever directory the tests run in).
		FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
		UGameplayTagsManager::Get().ConstructGameplayTagTree();
		InOptions.MapName = TEXT("Enemies");
		InOptions.GameModeClass = AEnemyTestGameMode::StaticClass();
	}

	static void AllowPull(APlayerCharacter* Player)
	{
		FBoolProperty* Allow = CastField<FBoolProperty>(ACorvainCharacter::StaticClass()->FindPropertyByName(TEXT("bAllowHazardPull")));
		Allow->SetPropertyValue_InContainer(Player, true);
		Player->GetHealthComponent()->MaximumMaxHealth = 100.f;
		Player->GetHealthComponent()->ResetMaxHealth(100.f);
	}
};
}

// A client whose own copy of the grabber would bite (an honest one) or would not (one that skips
// its bites): the same three bites of 5, once each.
TEST_F(FEnemyGrabCoopTest, AHostsGrabReachesTheClientAndEachBiteCostsTheClientsPlayerOnceByTheHost)
{
	APlayerCharacter* Guest = Cast<APlayerCharacter>(ServerSidePC()->GetPawn());
	APlayerCharacter* GuestHere = Cast<APlayerCharacter>(ClientPC()->GetPawn());
	ASSERT_TRUE(Guest != nullptr && GuestHere != nullptr);
	AllowPull(Guest);
	AllowPull(GuestHere);
	PlayerWideTweakables::DamageInvulnerabilityTime.GetMutable() = 0.f;
	FCorvainDamageDescriptor Bite;
	Bite.Damage = 5.f;
	Bite.DamageTarget = static_cast<uint8>(EDamageTarget::Player);
	for (const bool bClientCopyBites : {true, false})
	{
		SCOPED_TRACE(bClientCopyBites ? "the client's copy bites" : "the client's copy bites not");
		Guest->GetHealthComponent()->ResetMaxHealth(100.f);
		ASSERT_TRUE(StepUntil([&] { return GuestHere->GetHealthComponent()->GetHealth() == 100.f; }));
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		AImmobilizingHazardEnemy* Grabber = ServerWorld->SpawnActor<AImmobilizingHazardEnemy>(Guest->GetActorLocation() + FVector(80.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
		ASSERT_NE(Grabber, nullptr);
		// It stands where it is: the map has no floor to stand on.
		Grabber->GetCharacterMovement()->GravityScale = 0.f;
		Grabber->Damage = {Bite};
		AImmobilizingHazardEnemy* Copy = ReplicateToClient<AImmobilizingHazardEnemy>(Grabber);
		ASSERT_NE(Copy, nullptr);
		Copy->Damage = bClientCopyBites ? TArray<FCorvainDamageDescriptor>{Bite} : TArray<FCorvainDamageDescriptor>{};
		Copy->GetCharacterMovement()->GravityScale = 0.f;

		ASSERT_TRUE(Grabber->TryCatchCharacter(Guest));
		ASSERT_TRUE(StepUntil([&] { return Copy->GetCaughtCharacter() == GuestHere; })) << "the client sees its player held";
		EXPECT_TRUE(GuestHere->IsImmobilized());
		EXPECT_EQ(GuestHere->GetAffectingHazard(), Copy);

		// Three bites, then the release.
		ASSERT_TRUE(StepUntil([&] { return Copy->GetCaughtCharacter() == nullptr; }, 600)) << "the release reached the client";
		Step(30);
		EXPECT_FALSE(GuestHere->IsImmobilized());
		EXPECT_TRUE(Copy->IsGrabOnCooldown());
		EXPECT_FLOAT_EQ(Guest->GetHealthComponent()->GetHealth(), 85.f) << "three bites of 5 on the host, once each";
		EXPECT_FLOAT_EQ(GuestHere->GetHealthComponent()->GetHealth(), 85.f) << "and the client's player has the host's health";
		Grabber->Destroy();
		Step(5);
	}
	FZRNTweakableRegistry::Get().ResetAllToDefaults();
}
