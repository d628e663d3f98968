// Pickups of the family collected by the client in co-op: the host decides, an ability reaches
// both players and both records, an artefact only the client's player.
#include "Dom/JsonObject.h"
#include "Engine/CollisionProfile.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Pickups/GameplayAbilityCollectible.h"
#include "Game/Pickups/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameMode.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Net/NetPairTest.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	class FCollectibleFamilyCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.GameModeClass = APickupTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UPickupTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UPickupTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			LoadItemDefinitionsFromObjects(ParsePickupTestJson(TEXT(R"({ "Parasites": { "PickupTestLeech": { "Type": "Parasite" } } })")).Get(), nullptr);
			FNetPairTest::SetUp();
			AGameMode* GameMode = ServerWorld->GetAuthGameMode<AGameMode>();
			if (!GameMode->HasMatchStarted())
			{
				GameMode->StartMatch();
			}
			ASSERT_TRUE(StepUntil([&] { return HostPawn() != nullptr && ClientPawn() != nullptr && ClientPC()->GetPawn() != nullptr; }));
			// There is no floor: both players hover where they are.
			for (APlayerCharacter* Pawn : {HostPawn(), ClientPawn(), ClientPC()->GetPawn<APlayerCharacter>()})
			{
				Pawn->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			}
			Step(3);
		}

		virtual void TearDown() override
		{
			FNetPairTest::TearDown();
			LoadItemDefinitions();
		}

		APlayerCharacter* HostPawn() const { return HostPC() != nullptr ? HostPC()->GetPawn<APlayerCharacter>() : nullptr; }
		APlayerCharacter* ClientPawn() const { return ServerSidePC() != nullptr ? ServerSidePC()->GetPawn<APlayerCharacter>() : nullptr; }

		// Spawns the pickup on the host beside the client's player and has the client collect it.
		template <class T>
		T* CollectOnClient(TFunctionRef<void(T&)> Configure)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			T* Pickup = ServerWorld->SpawnActor<T>(ClientPawn()->GetActorLocation() + FVector(60.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
			Configure(*Pickup);
			T* OnClient = ReplicateToClient<T>(Pickup);
			EXPECT_NE(OnClient, nullptr);
			if (OnClient != nullptr)
			{
				OnClient->Collect(ClientPC()->GetPawn<APlayerCharacter>(), true);
				EXPECT_TRUE(StepUntil([&] { return !IsValid(Pickup) || Pickup->IsCollected(); }));
				Step(5);
			}
			return Pickup;
		}
	};
}

TEST_F(FCollectibleFamilyCoopTest, AClientsAbilityPickupGivesBothPlayersTheAbilityAndBothRecordsIt)
{
	CollectOnClient<AGameplayAbilityCollectible>([](AGameplayAbilityCollectible& Pickup) {
		Pickup.AbilityInfo.GameplayAbilityClass = UPickupTestAbility::StaticClass();
		Pickup.AbilityInfo.AbilityLevel = 2;
	});
	for (APlayerCharacter* Pawn : {HostPawn(), ClientPawn()})
	{
		const UCorvainAbilitySystemComponent* Abilities = Cast<UCorvainAbilitySystemComponent>(Pawn->GetAbilitySystemComponent());
		ASSERT_NE(Abilities, nullptr);
		EXPECT_EQ(const_cast<UCorvainAbilitySystemComponent*>(Abilities)->GetAbilityLevel(UPickupTestAbility::StaticClass()), 2) << TCHAR_TO_UTF8(*Pawn->GetName());
		EXPECT_TRUE(Pawn->Inventory->HasAbility(UPickupTestAbility::StaticClass(), 2)) << TCHAR_TO_UTF8(*Pawn->GetName());
	}
	EXPECT_TRUE(StepUntil([&] { return ClientPC()->GetPawn<APlayerCharacter>()->Inventory->HasAbility(UPickupTestAbility::StaticClass(), 2); }))
		<< "the client's own record hears of it";
}

TEST_F(FCollectibleFamilyCoopTest, AClientsArtefactJoinsOnlyTheClientsPlayer)
{
	CollectOnClient<APickupTestLeech>([](APickupTestLeech&) {});
	EXPECT_NE(ClientPawn()->GetMetaModifierOwner()->FindMetaModifier(TEXT("PickupTestLeech")), nullptr);
	EXPECT_EQ(HostPawn()->GetMetaModifierOwner()->FindMetaModifier(TEXT("PickupTestLeech")), nullptr);
}
