#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/FanBarrel.h"
#include "Game/Weapons/ReloadingClip.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"
#include "ModularGunTestTypes.h"
#include "Private/Net/InProcessNetLink.h"
#include "Net/NetPairTest.h"
#include "WeaponTestTypes.h"

namespace
{
	// A listen server with its host player and one joined client, each holding a modular test
	// gun, both guns present on both machines.
	class FModularGunCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("ModularGunCoop");
			InOptions.GameModeClass = AWeaponTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UWeaponTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UWeaponTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			LoadWeaponTestConfig();
			FMath::RandInit(4321);
			FNetPairTest::SetUp();
			AGameMode* GameMode = ServerWorld->GetAuthGameMode<AGameMode>();
			if (!GameMode->HasMatchStarted())
			{
				GameMode->StartMatch();
			}
			ASSERT_TRUE(StepUntil([&] {
				return HostPlayer() != nullptr && ClientPlayer() != nullptr && ClientCopy<APlayerCharacter>(HostPlayer()) != nullptr
					&& ClientPC()->GetPawn() != nullptr && ClientPC()->GetPawn()->IsLocallyControlled();
			}));
			HostGun = SpawnOnServer<AModularTestGun>(HostPlayer());
			ClientGun = SpawnOnServer<AModularTestGun>(ClientPlayer());
			HostGun->OnCollected(HostPlayer());
			ClientGun->OnCollected(ClientPlayer());
			// The pickup's collection runs on every machine: the copies tick as well.
			ASSERT_TRUE(StepUntil([&] { return HostGunOnClient() != nullptr && ClientGunOnClient() != nullptr; }));
			HostGunOnClient()->OnCollected(ClientCopy<APlayerCharacter>(HostPlayer()));
			ClientGunOnClient()->OnCollected(ClientCopy<APlayerCharacter>(ClientPlayer()));
			ASSERT_TRUE(StepUntil([&] {
				return HostGunOnClient() != nullptr && ClientGunOnClient() != nullptr && HostGunOnClient()->CachedOwnerCharacter != nullptr
					&& ClientGunOnClient()->CachedOwnerCharacter != nullptr && ClientGunOnClient()->GetOwner() != nullptr
					&& HostGunOnClient()->Barrel != nullptr && HostGunOnClient()->Clip != nullptr && HostGunOnClient()->FiringBehavior != nullptr;
			}));
			Step(3);
		}

		APlayerCharacter* HostPlayer() const { return HostPC() != nullptr ? HostPC()->GetPawn<APlayerCharacter>() : nullptr; }
		APlayerCharacter* ClientPlayer() const { return ServerSidePC() != nullptr ? ServerSidePC()->GetPawn<APlayerCharacter>() : nullptr; }
		AModularTestGun* HostGunOnClient() const { return ClientCopy<AModularTestGun>(HostGun); }
		AModularTestGun* ClientGunOnClient() const { return ClientCopy<AModularTestGun>(ClientGun); }

		AModularTestGun* HostGun = nullptr;
		AModularTestGun* ClientGun = nullptr;
	};
}

TEST_F(FModularGunCoopTest, TheClientsCopyOfTheHostsGunFiresEveryShotOnceAndCatchesUpWithoutReloading)
{
	AModularTestGun* Copy = HostGunOnClient();
	Link->SetHeld(FInProcessNetLink::EDirection::ToClient, true);
	HostGun->RequestStartFiring();
	ASSERT_TRUE(StepUntil([&] { return HostGun->ShotsAnnounced >= 5; }));
	HostGun->RequestStopFiring();
	Step(2);
	EXPECT_EQ(HostGun->ShotsAnnounced, 5);
	const int32 CopyShotsBeforeRelease = Copy->ShotsAnnounced;
	EXPECT_LT(CopyShotsBeforeRelease, 5);

	Link->SetHeld(FInProcessNetLink::EDirection::ToClient, false);
	Step(60);
	// The copy has caught up with the host's count, shot by shot, and stopped there.
	EXPECT_EQ(Copy->ShotsAnnounced, 5);
	EXPECT_EQ(Copy->TestBarrel->BulletsSpawned, 25);
	EXPECT_TRUE(Copy->ReloadTimes.IsEmpty());
	EXPECT_FALSE(Copy->TestClip->IsReloading());
	EXPECT_EQ(HostGun->ShotsAnnounced, 5);
}

TEST_F(FModularGunCoopTest, ABarrelUpgradeSwapsTheBarrelOnTheHostAndTheClientsCopyFiresThroughIt)
{
	FGunUpgrades Fan;
	Fan.BarrelType = UFanBarrel::StaticClass();
	// A timed upgrade that runs at once for half a second.
	HostGun->ServerAddGunUpgrade_Implementation(Fan, -0.5f, FText::GetEmpty(), EGunUpgradeType::Collected);
	Step(2);
	ASSERT_NE(HostGun->Barrel, nullptr);
	EXPECT_TRUE(HostGun->Barrel->IsA<UFanBarrel>());
	ASSERT_TRUE(StepUntil([&] { return HostGunOnClient()->Barrel != nullptr && HostGunOnClient()->Barrel->IsA<UFanBarrel>(); }));

	// The upgrade run out: the original barrel class comes back.
	ASSERT_TRUE(StepUntil([&] { return HostGun->Barrel != nullptr && HostGun->Barrel->IsA<UCountingConeBarrel>(); }, 90));
	ASSERT_TRUE(StepUntil([&] { return HostGunOnClient()->Barrel != nullptr && HostGunOnClient()->Barrel->IsA<UCountingConeBarrel>(); }));
}

TEST_F(FModularGunCoopTest, AHostilePeersMinigameSuccessGrantsNothing)
{
	// Not its gun: the call never runs on the host.
	HostGunOnClient()->TestClip->ServerMinigameSuccess();
	// Its own gun, outside a reload.
	ClientGunOnClient()->TestClip->ServerMinigameSuccess();
	Step(8);
	EXPECT_TRUE(HostGun->TimedUpgrades.IsEmpty());
	EXPECT_TRUE(ClientGun->TimedUpgrades.IsEmpty());
	EXPECT_EQ(HostGun->TestClip->ReloadMinigameState, EReloadMinigameState::Inactive);
	EXPECT_EQ(ClientGun->TestClip->ReloadMinigameState, EReloadMinigameState::Inactive);
	EXPECT_FLOAT_EQ(ClientGun->TestClip->CurrentBullets, 30.f);
	ASSERT_TRUE(IsJoined());
}

TEST_F(FModularGunCoopTest, ACopyThatHasFiredThreeShotsWhenTheReleaseArrivesFiresTheTwoItLacksWithTheTriggerUp)
{
	AModularTestGun* Copy = HostGunOnClient();
	// The client learns of the press a little over two shots late and of the release at once.
	Link->SetHeld(FInProcessNetLink::EDirection::ToClient, true);
	HostGun->RequestStartFiring();
	ASSERT_TRUE(StepUntil([&] { return HostGun->ShotsAnnounced >= 2; }));
	Step(3);
	EXPECT_EQ(Copy->ShotsAnnounced, 0);
	Link->SetHeld(FInProcessNetLink::EDirection::ToClient, false);
	ASSERT_TRUE(StepUntil([&] { return HostGun->ShotsAnnounced >= 5; }));
	HostGun->RequestStopFiring();
	ASSERT_TRUE(StepUntil([&] { return !Copy->bFiringRequested; }));
	EXPECT_EQ(Copy->ShotsAnnounced, 3);

	// With the trigger up it fires the host's two further shots, one at a time, and no more.
	Step(60);
	EXPECT_FALSE(Copy->bFiringRequested);
	EXPECT_EQ(Copy->ShotsAnnounced, 5);
	EXPECT_EQ(Copy->TestBarrel->BulletsSpawned, 25);
	EXPECT_EQ(HostGun->ShotsAnnounced, 5);
	EXPECT_TRUE(Copy->ReloadTimes.IsEmpty());
	EXPECT_FALSE(Copy->TestClip->HasAmmoDiscrepency());
}
