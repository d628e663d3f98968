/*
 * Runs a host and a joined client side by side and checks that firing, reloading, dropping and
 * upgrading a gun end up the same on both. Each test calls a method on one machine's copy of a
 * gun, steps the pair so that messages can travel, then compares the call logs and state of the
 * copies. The logs hold text such as a start with its seed, so equal logs also mean equal seeds.
 * Set-up waits until both guns and their owners are known on the client, because the tests use
 * those copies straight away.
 */
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"
#include "Net/NetPairTest.h"
#include "WeaponTestTypes.h"

namespace
{
	// A listen server with its host player and one joined client, each holding a recording gun,
	// both guns present on both machines.
	class FWeaponCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("WeaponCoop");
			InOptions.GameModeClass = AWeaponTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UWeaponTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UWeaponTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			// Config and random seed are set before the base set-up creates the pair, so start-up
			// already runs with them. The fixed seed keeps random draws repeatable.
			LoadWeaponTestConfig();
			FMath::RandInit(12345);
			FNetPairTest::SetUp();
			AGameMode* GameMode = ServerWorld->GetAuthGameMode<AGameMode>();
			if (!GameMode->HasMatchStarted())
			{
				GameMode->StartMatch();
			}
			// Both pawns must exist on the server, the host's pawn must have reached the client,
			// and the client must control its own pawn before guns can be handed out.
			ASSERT_TRUE(StepUntil([&] {
				return HostPlayer() != nullptr && ClientPlayer() != nullptr && ClientCopy<APlayerCharacter>(HostPlayer()) != nullptr
					&& ClientPC()->GetPawn() != nullptr && ClientPC()->GetPawn()->IsLocallyControlled();
			}));
			HostGun = SpawnOnServer<ARecordingGun>(HostPlayer());
			ClientGun = SpawnOnServer<ARecordingGun>(ClientPlayer());
			HostGun->OnCollected(HostPlayer());
			ClientGun->OnCollected(ClientPlayer());
			// The client's own gun must also have an owner there: Unreal sends a server call from
			// a client only through an actor that its connection owns.
			ASSERT_TRUE(StepUntil([&] {
				return ClientCopy<ARecordingGun>(HostGun) != nullptr && ClientCopy<ARecordingGun>(ClientGun) != nullptr
					&& ClientCopy<ARecordingGun>(HostGun)->CachedOwnerCharacter != nullptr
					&& ClientCopy<ARecordingGun>(ClientGun)->CachedOwnerCharacter != nullptr
					&& ClientCopy<ARecordingGun>(ClientGun)->GetOwner() != nullptr;
			}));
			Step(3);
		}

		// Returns null while there is no controller or pawn yet, which lets the waiting loop in
		// SetUp poll it.
		APlayerCharacter* HostPlayer() const { return HostPC() != nullptr ? HostPC()->GetPawn<APlayerCharacter>() : nullptr; }
		APlayerCharacter* ClientPlayer() const { return ServerSidePC() != nullptr ? ServerSidePC()->GetPawn<APlayerCharacter>() : nullptr; }
		ARecordingGun* HostGunOnClient() const { return ClientCopy<ARecordingGun>(HostGun); }
		ARecordingGun* ClientGunOnClient() const { return ClientCopy<ARecordingGun>(ClientGun); }

		ARecordingGun* HostGun = nullptr;
		ARecordingGun* ClientGun = nullptr;
	};
}

TEST_F(FWeaponCoopTest, AClientsRequestStartsThereAtOnceAndTheHostFollowsWithTheClientsSeed)
{
	ARecordingGun* Mine = ClientGunOnClient();
	Mine->RequestStartFiring();
	// Checked before any step, so the start must have run locally without waiting for the server.
	ASSERT_EQ(Mine->Calls.Num(), 1);
	const FString Start = Mine->Calls[0];
	EXPECT_TRUE(Start.StartsWith(TEXT("Start:")));
	EXPECT_TRUE(Mine->IsCurrentlyFiring());

	// A request while already firing must not log a second start on either machine.
	Mine->RequestStartFiring();
	Step(6);
	EXPECT_EQ(ClientGun->Calls, (TArray<FString>{Start}));
	EXPECT_EQ(ClientGun->GetRandomSeed(), Mine->GetRandomSeed());
	// The returning multicast skips the machine that started already.
	EXPECT_EQ(Mine->Calls, (TArray<FString>{Start}));
	// Each call advances the seed on its own copy. Two matching draws show that the copies stay in
	// step beyond the first value.
	EXPECT_EQ(ClientGun->MutateRandomSeed(), Mine->MutateRandomSeed());
	EXPECT_EQ(ClientGun->MutateRandomSeed(), Mine->MutateRandomSeed());
}

TEST_F(FWeaponCoopTest, TheHostsRequestStartsTheClientsCopyWithTheHostsSeed)
{
	HostGun->RequestStartFiring();
	ASSERT_EQ(HostGun->Calls.Num(), 1);
	Step(6);
	// Still one call after the round of messages: the host does not start again through its own
	// multicast.
	EXPECT_EQ(HostGun->Calls.Num(), 1);
	EXPECT_EQ(HostGunOnClient()->Calls, HostGun->Calls);
	EXPECT_TRUE(HostGunOnClient()->IsCurrentlyFiring());
}

TEST_F(FWeaponCoopTest, StopThenStartDrawsAFreshSeedAndADelayedStartIsNeverOvertakenByItsStop)
{
	// Messages to the server arrive four frames late, while the four requests below are all made
	// in a single frame. The server must still replay them in order.
	Link->SetDelayFrames(FInProcessNetLink::EDirection::ToServer, 4);
	ARecordingGun* Mine = ClientGunOnClient();
	Mine->RequestStartFiring();
	const int32 FirstSeed = Mine->GetRandomSeed();
	Mine->RequestStopFiring();
	// The gun has already stopped, so this request adds no second Stop to the expected log.
	Mine->RequestStopFiring();
	Mine->RequestStartFiring();
	const int32 SecondSeed = Mine->GetRandomSeed();
	EXPECT_NE(FirstSeed, SecondSeed);
	Step(12);
	const TArray<FString> Expected{FString::Printf(TEXT("Start:%d"), FirstSeed), TEXT("Stop"), FString::Printf(TEXT("Start:%d"), SecondSeed)};
	EXPECT_EQ(Mine->Calls, Expected);
	EXPECT_EQ(ClientGun->Calls, Expected);
	// The client's copy of the other player's gun must stay untouched.
	EXPECT_EQ(HostGunOnClient()->Calls.Num(), 0);
}

TEST_F(FWeaponCoopTest, AReloadAndADropReachBothMachines)
{
	ClientGunOnClient()->RequestStartReloading(false, 1.f);
	// Unlike firing, a reload is not run ahead on the client. Its log stays empty until the
	// server's answer arrives, then both copies show it once.
	EXPECT_EQ(ClientGunOnClient()->Calls.Num(), 0);
	Step(8);
	EXPECT_EQ(ClientGun->Calls, (TArray<FString>{TEXT("Reload:0:1")}));
	EXPECT_EQ(ClientGunOnClient()->Calls, (TArray<FString>{TEXT("Reload:0:1")}));

	// Dropped on the server alone; the hidden state and the stopped tick have to reach the
	// client's copy by themselves.
	HostGun->OnDropped();
	Step(8);
	EXPECT_TRUE(HostGun->IsHidden());
	EXPECT_EQ(HostGun->CachedOwnerCharacter, nullptr);
	EXPECT_TRUE(HostGunOnClient()->IsHidden());
	EXPECT_FALSE(HostGunOnClient()->IsActorTickEnabled());
}

TEST_F(FWeaponCoopTest, ServerCallsOnAWeaponTheClientDoesNotOwnOrWithNonFiniteNumbersAreDropped)
{
	// Each gun gets a free slot, so a slot upgrade that fails to appear was refused and did not
	// merely find the group full.
	HostGun->UpgradeSlots[0].Slots.SetNum(1);
	ClientGun->UpgradeSlots[0].Slots.SetNum(1);
	Step(4);
	ARecordingGun* NotMine = HostGunOnClient();
	// The client's connection does not own this gun, so none of these four calls may take effect
	// on the host.
	NotMine->ServerStartFiring(5);
	NotMine->ServerStartReloading(true, 1.f);
	NotMine->ServerAddGunUpgrade(FGunUpgrades(), 0.f, FText::GetEmpty(), EGunUpgradeType::Collected);
	NotMine->ServerAddGunSlotUpgrade(UTestDamageSlotUpgrade::StaticClass());
	ARecordingGun* Mine = ClientGunOnClient();
	Mine->ServerStartReloading(false, NAN);
	FGunUpgrades Bad;
	// One infinite factor with duration 0 would otherwise stay in the permanent product, which is
	// why that product is checked to be exactly 1 below.
	Bad.DamageModifier = INFINITY;
	Mine->ServerAddGunUpgrade(Bad, 0.f, FText::GetEmpty(), EGunUpgradeType::Collected);
	Mine->ServerAddGunUpgrade(FGunUpgrades(), NAN, FText::GetEmpty(), EGunUpgradeType::Collected);
	FGunUpgrades BadEntry;
	// The bad number sits inside a list entry, so checking the record's top-level fields would not
	// find it. Its negative duration would put it among the timed upgrades.
	BadEntry.DamageList.AddDefaulted_GetRef().Damage = NAN;
	Mine->ServerAddGunUpgrade(BadEntry, -1.f, FText::GetEmpty(), EGunUpgradeType::Collected);
	Step(8);
	EXPECT_EQ(HostGun->Calls.Num(), 0);
	EXPECT_EQ(HostGun->GetUsedUpgradeSlots(EGunUpgradeSlotType::Any), 0);
	EXPECT_EQ(ClientGun->Calls.Num(), 0);
	EXPECT_EQ(ClientGun->NonremovableUpgrades.DamageModifier, 1.f);
	EXPECT_EQ(ClientGun->TimedUpgrades.Num(), 0);
	// Refused calls must be dropped without ending the connection, which a failed Unreal RPC
	// validation would do.
	ASSERT_TRUE(IsJoined());

	// The same connection's sound calls still arrive, and the host's own grants on its gun
	// (a pickup's) reach it.
	Mine->ServerStartReloading(false, 1.f);
	FGunUpgrades Good;
	Good.DamageModifier = 1.5f;
	ClientGun->ServerAddGunUpgrade(Good, 0.f, FText::GetEmpty(), EGunUpgradeType::Collected);
	ClientGun->ServerAddGunSlotUpgrade(UTestDamageSlotUpgrade::StaticClass());
	Step(8);
	EXPECT_EQ(ClientGun->Calls, (TArray<FString>{TEXT("Reload:0:1")}));
	EXPECT_FLOAT_EQ(ClientGun->NonremovableUpgrades.DamageModifier, 1.5f);
	// The total combines the permanent factor with the slot's doubling, 1.5 x 2 = 3, while
	// NonremovableUpgrades keeps just the 1.5.
	EXPECT_FLOAT_EQ(ClientGun->Upgrades.DamageModifier, 3.f);
	// The grants were made on the server's copy, so these values show that they reached the client
	// too.
	EXPECT_FLOAT_EQ(Mine->NonremovableUpgrades.DamageModifier, 1.5f);
	EXPECT_EQ(Mine->GetUsedUpgradeSlots(EGunUpgradeSlotType::Any), 1);
}
