// The table's rows for a co-op client's calls on its own player character, weapon, clip, dash and
// hook shot: the host takes only what the client's own objects could send, in a state where it
// would take the same from its own player, refuses the rest and logs each kind once a second.
#include "HostileClientTest.h"

#include "Damage/DamageTestTypes.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_HookShot.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunSlotUpgrade.h"
#include "Game/Weapons/ReloadingClip.h"
#include "Logging/CapturedLog.h"
#include "Private/Net/NetPacketArchive.h"

// Sends calls from the client's copies of the rifle, its magazine, the pawn and the hook shot
// component, and reads the result from the host's copies of the same objects. A case to be refused
// consists of a name, a log category, a piece of the expected log line, a lambda that sends and a
// lambda that gives the host's state as text. Where a test also sends a call the host should take,
// it steps the pair before it reads the host. Calls on the host's own character are forged as raw
// messages instead of going through a client-side object.
HOSTILE_CLIENT_ROW(APlayerWeapon, ServerStartFiring);
HOSTILE_CLIENT_ROW(APlayerWeapon, ServerStopFiring);
HOSTILE_CLIENT_ROW(APlayerWeapon, ServerStartReloading);
HOSTILE_CLIENT_ROW(APlayerWeapon, ServerAddGunUpgrade);
HOSTILE_CLIENT_ROW(APlayerWeapon, ServerAddGunSlotUpgrade);
HOSTILE_CLIENT_ROW(APlayerWeapon, ServerRemoveGunSlotUpgrade);
HOSTILE_CLIENT_ROW(UGunClip, ServerMinigameSuccess);
HOSTILE_CLIENT_ROW(UGunClip, ServerMinigameFail);
HOSTILE_CLIENT_ROW(UHookShotAbilityComponent, ServerBeginHookShot);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerSetGroundMovementType);
HOSTILE_CLIENT_ROW(APlayerCharacter, RequestScanningStateUpdateMulticast);
HOSTILE_CLIENT_ROW(APlayerCharacter, NotifyServerItemBought);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerSetLevelFullyGeneratedOnClient);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerCancelAllPings);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerSetAimTriggerStateIndex);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerSetFireTriggerStateIndex);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerStartJump);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerSetWantsToFire);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerStartAiming);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerStopAiming);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerSetRevivingCharacter);
HOSTILE_CLIENT_ROW(APlayerCharacter, RequestServerRoomIndex);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerDoInitialSetup);

namespace
{
	// Request flag and seed as one text, so a refused start that changed only the seed would still
	// show: "1 7" is a gun asked to fire with seed 7, and "0 7" the same gun after a stop, which
	// keeps the seed.
	FString DescribeFiring(const APlayerWeapon* Gun)
	{
		return FString::Printf(TEXT("%d %d"), Gun->bFiringRequested ? 1 : 0, Gun->RndSeed);
	}

	// Bullets, reload flag and minigame state together, since a reload call or a minigame result
	// may change any one of them without the others.
	FString DescribeMagazine(const ADamageTestClipRifle* Gun)
	{
		const UReloadingClip* Clip = Gun->Magazine;
		return FString::Printf(TEXT("%s %d %d"), *FString::SanitizeFloat(Clip->CurrentBullets), Clip->IsReloading() ? 1 : 0, static_cast<int32>(Clip->ReloadMinigameState));
	}

	// Reads UpgradeSlots[0] without a check, so the gun must have at least one slot group. An
	// empty slot is written as "None", so filling or clearing a slot changes the text while the
	// number of slots stays the same. Running and waiting timed upgrades are counted apart, so a
	// move from one list to the other shows too.
	FString DescribeUpgrades(const APlayerWeapon* Gun)
	{
		FString Slots;
		for (const TSubclassOf<UGunSlotUpgrade>& Slot : Gun->UpgradeSlots[0].Slots)
		{
			Slots += GetNameSafe(Slot.Get()) + TEXT(" ");
		}
		return FString::Printf(TEXT("%s %d %d %s"), *FString::SanitizeFloat(Gun->NonremovableUpgrades.DamageModifier), Gun->TimedUpgrades.Num(),
			Gun->PendingTimedUpgrades.Num(), *Slots);
	}
}

// Rifle and OwnOnHost are the host's copies, OwnRifle and Own the client's copies of the same two
// actors. Tests send through the client's and judge by the host's; a call on Rifle is the host's
// own and stands for what the host may do itself.
class FHostileClientPlayerTest : public FHostileClientTest
{
protected:
	virtual void SetUp() override
	{
		// The base has to run first: the rifle, the client's controller and the pawns looked up
		// below come from the joined pair it sets up.
		FHostileClientTest::SetUp();
		OwnRifle = ClientCopy<ADamageTestClipRifle>(Rifle);
		Own = ClientPC()->GetPawn<APlayerCharacter>();
		OwnOnHost = ClientPawnOnServer();
	}

	// Starts a reload of the client's rifle on both machines with its minigame running. The
	// rifles are not held, so the reload bar stays where a test puts it.
	void StartReloadWithMinigame()
	{
		// Both copies get the same ten bullets by hand, so the two machines start the reload from
		// the same count without waiting for replication.
		for (ADamageTestClipRifle* Copy : {Rifle, OwnRifle})
		{
			Copy->Magazine->CurrentBullets = 10.f;
		}
		// The host's own request, so the setup does not depend on the host taking a reload call
		// from the client.
		Rifle->RequestStartReloading(false, 1.f);
		Step(3);
		// A failed ASSERT leaves only this helper, not the test that called it; the test is still
		// marked as failed.
		ASSERT_TRUE(Rifle->Magazine->IsReloading());
		ASSERT_TRUE(Rifle->Magazine->IsReloadMinigameInProgress());
	}

	ADamageTestClipRifle* OwnRifle = nullptr;
	APlayerCharacter* Own = nullptr;
	APlayerCharacter* OwnOnHost = nullptr;
};

// The order of the steps matters. The idle gun comes first, then one accepted start that the
// second start and the stop build on, then the reload, and last the drop, after which the host
// takes no fire request for this rifle.
TEST_F(FHostileClientPlayerTest, FireAndReloadRequestsTakeOnlyWhatTheClientsOwnRequestsSend)
{
	Rifle->Magazine->CurrentBullets = 10.f;
	OwnRifle->Magazine->CurrentBullets = 10.f;
	Step(2);
	const auto Firing = [&] { return DescribeFiring(Rifle); };
	const auto Magazine = [&] { return DescribeMagazine(Rifle); };
	// RAND_MAX is 32767 on Windows, so 40000 is a seed the client's own draw could not give there.
	ExpectRefused({TEXT("a fire request with a seed rand() cannot draw"), TEXT("LogWeapons"), "dropped a fire request: seed",
		[&] { OwnRifle->ServerStartFiring(40000); }, Firing});
	// The start above was refused, so the host's gun is still idle and there is nothing to stop.
	ExpectRefused({TEXT("a stop of a rifle that does not fire"), TEXT("LogWeapons"), "dropped a stop request", [&] { OwnRifle->ServerStopFiring(); }, Firing});
	// Differs from the reload accepted further down only in the first argument, the immediate
	// flag.
	ExpectRefused({TEXT("an immediate reload"), TEXT("LogWeapons"), "dropped a reload request", [&] { OwnRifle->ServerStartReloading(true, 1.f); }, Magazine});

	// The host's copy fires with the client's first seed; a second start is not one the client sends.
	OwnRifle->ServerStartFiring(7);
	// The start has to arrive before the next case: only on a gun that already fires is seed 9
	// refused for that reason. The state must then stay "1 7", not become "1 9".
	Step(3);
	ASSERT_EQ(Firing(), TEXT("1 7"));
	ExpectRefused({TEXT("a second start while firing"), TEXT("LogWeapons"), "dropped a fire request: the weapon fires already",
		[&] { OwnRifle->ServerStartFiring(9); }, Firing});
	OwnRifle->ServerStopFiring();
	Step(3);
	EXPECT_EQ(Firing(), TEXT("0 7"));

	OwnRifle->ServerStartReloading(false, 1.f);
	Step(3);
	EXPECT_TRUE(Rifle->Magazine->IsReloading()) << "the reload the reload button asks for";

	// The drop runs on the host's copy alone. Seed 5 is in range and the gun does not fire, so the
	// expected line names the missing holder and neither of the earlier reasons.
	Rifle->OnDropped_Implementation();
	ExpectRefused({TEXT("a fire request of a rifle its pawn dropped"), TEXT("LogWeapons"), "its pawn does not hold the weapon",
		[&] { OwnRifle->ServerStartFiring(5); }, Firing});
}

// The client chooses its own suit; a value no suit type has never reaches the host's copy.
TEST_F(FHostileClientPlayerTest, AnInitialSetupInASuitNoSuitTypeNamesIsRefused)
{
	// The cast forces a number into the enum that it does not name. The line is expected under
	// LogNet, from the check of the call's parameters, and not from the character's code.
	ExpectRefused({TEXT("an initial setup in a suit no suit type names"), TEXT("LogNet"), "a parameter holds a value its type does not have",
		[&] { Own->ServerDoInitialSetup({true, static_cast<ESuitType>(77)}); },
		[&] { return FString::FromInt(static_cast<int32>(OwnOnHost->InitialSetupData.SelectedSuitType)); }});
}

TEST_F(FHostileClientPlayerTest, ATimedReloadToAnythingButAFullClipIsRefused)
{
	// The accepted reloads in these tests pass 1 as the second argument. With the immediate flag
	// off, the expected line is the one about the target of a timed reload, not the one about
	// immediate reloads.
	Rifle->Magazine->CurrentBullets = 10.f;
	ExpectRefused({TEXT("a reload to a billion"), TEXT("LogWeapons"), "dropped a reload request: a timed reload to",
		[&] { OwnRifle->ServerStartReloading(false, 1e9f); }, [&] { return DescribeMagazine(Rifle); }});
}

TEST_F(FHostileClientPlayerTest, OnlyTheHostGrantsUpgradesAndSlotUpgrades)
{
	// Two slots, of which the host's own call fills one. The other stays free, so the client's
	// placement below is not refused merely for want of room, and its removal has an upgrade it
	// could really take off.
	Rifle->UpgradeSlots[0].Slots.SetNum(2);
	Rifle->ServerAddGunSlotUpgrade(UGunSlotUpgrade::StaticClass());
	ASSERT_TRUE(Rifle->HasSlotUpgrade(UGunSlotUpgrade::StaticClass())) << "the host's own call, as a pickup makes it";
	Step(3);
	FGunUpgrades Double;
	Double.DamageModifier = 2.f;
	const auto Upgrades = [&] { return DescribeUpgrades(Rifle); };
	ExpectRefused({TEXT("an upgrade the client grants itself"), TEXT("LogWeapons"), "dropped an upgrade: only the host",
		[&] { OwnRifle->ServerAddGunUpgrade(Double, -5.f, FText(), EGunUpgradeType::Minigame); }, Upgrades});
	// The colon in the expected text keeps this case from being met by a "dropped a slot upgrade
	// removal" line.
	ExpectRefused({TEXT("a slot upgrade the client places"), TEXT("LogWeapons"), "dropped a slot upgrade:",
		[&] { OwnRifle->ServerAddGunSlotUpgrade(UGunSlotUpgrade::StaticClass()); }, Upgrades});
	ExpectRefused({TEXT("a slot upgrade the client removes"), TEXT("LogWeapons"), "dropped a slot upgrade removal",
		[&] { OwnRifle->ServerRemoveGunSlotUpgrade(UGunSlotUpgrade::StaticClass()); }, Upgrades});
}

// Every grant here is the host's own call on its own copy, so the refusals come from the bounds
// and caps, not from who asks.
TEST_F(FHostileClientPlayerTest, EvenTheHostsOwnUpgradesKeepTheirBoundsAndTheListsTheirCaps)
{
	// Opened before the first grant and kept to the end, so each count below covers the whole test
	// and looks for its own piece of text.
	FCapturedLog Log(TEXT("LogWeapons"));
	FGunUpgrades MillionFold;
	MillionFold.DamageModifier = 1e6f;
	Rifle->ServerAddGunUpgrade(MillionFold, 0.f, FText(), EGunUpgradeType::StatBlock);
	FGunUpgrades Piercing;
	Piercing.Piercing = 1000;
	Rifle->ServerAddGunUpgrade(Piercing, -5.f, FText(), EGunUpgradeType::Collected);
	// An upgrade out of bounds is dropped whole: the permanent damage factor stays at the neutral
	// 1 and is not clamped to some highest value.
	EXPECT_FLOAT_EQ(Rifle->NonremovableUpgrades.DamageModifier, 1.f);
	EXPECT_EQ(Rifle->TimedUpgrades.Num(), 0);
	EXPECT_EQ(Log.CountLinesWith("DamageModifier is out of bounds"), 1);

	FGunUpgrades Faster;
	Faster.FireRateModifier = 1.1f;
	// Five grants more than the cap, with durations that alternate between 30 and -30. Running and
	// waiting upgrades share one cap, so the check adds both lists. The five refusals come without
	// a step between them and leave a single log line.
	for (int32 Added = 0; Added < APlayerWeapon::MaxTimedUpgrades + 5; ++Added)
	{
		Rifle->ServerAddGunUpgrade(Faster, Added % 2 == 0 ? 30.f : -30.f, FText(), EGunUpgradeType::Collected);
	}
	EXPECT_EQ(Rifle->TimedUpgrades.Num() + Rifle->PendingTimedUpgrades.Num(), APlayerWeapon::MaxTimedUpgrades);
	EXPECT_EQ(Log.CountLinesWith("timed upgrades run or wait already"), 1);

	FGunUpgrades Burn;
	// Each grant brings a list of the full length one upgrade may have. Six are added to the
	// permanent list, which stops at exactly MaxPermanentListEntries, so the cap holds for the sum
	// and not just for each grant.
	Burn.DamageList.SetNum(FGunUpgrades::MaxListEntries);
	for (int32 Added = 0; Added < 6; ++Added)
	{
		Rifle->ServerAddGunUpgrade(Burn, 0.f, FText(), EGunUpgradeType::StatBlock);
	}
	EXPECT_EQ(Rifle->NonremovableUpgrades.DamageList.Num(), APlayerWeapon::MaxPermanentListEntries);
	// With its lists at their caps the gun must still reach the client, so this count is read from
	// the client's copy.
	Step(3);
	EXPECT_EQ(OwnRifle->TimedUpgrades.Num() + OwnRifle->PendingTimedUpgrades.Num(), APlayerWeapon::MaxTimedUpgrades) << "the gun still replicates";
}

// No reload was started on either machine, so both results lack a minigame to belong to, and
// bullets, reload flag and minigame state must stay as they are.
TEST_F(FHostileClientPlayerTest, TheHostJudgesNoReloadMinigameWithoutAReload)
{
	const auto Magazine = [&] { return DescribeMagazine(Rifle); };
	ExpectRefused({TEXT("a success without a reload"), TEXT("LogWeapons"), "refused a reload minigame success: no reload minigame runs",
		[&] { OwnRifle->Magazine->ServerMinigameSuccess(); }, Magazine});
	ExpectRefused({TEXT("a failure without a reload"), TEXT("LogWeapons"), "refused a reload minigame failure: no reload minigame runs",
		[&] { OwnRifle->Magazine->ServerMinigameFail(); }, Magazine});
}

// The same success is sent twice, before and after the host's bar is moved. The host goes by its
// own CurrentReloadTime and not by the client's word.
TEST_F(FHostileClientPlayerTest, TheHostJudgesAReloadMinigameOnceItsOwnReloadBarReachedTheWindow)
{
	const auto Magazine = [&] { return DescribeMagazine(Rifle); };
	StartReloadWithMinigame();
	ExpectRefused({TEXT("a success before the bar reached the window"), TEXT("LogWeapons"), "the reload bar has not reached the window",
		[&] { OwnRifle->Magazine->ServerMinigameSuccess(); }, Magazine});

	// The host's bar past the window's start (0.3 of the reload).
	Rifle->Magazine->CurrentReloadTime = 0.4f * Rifle->Magazine->GetReloadTime();
	// The bar now stands at 0.4 of the reload time, past the 0.3 where the window starts, so the
	// call refused above is taken.
	OwnRifle->Magazine->ServerMinigameSuccess();
	Step(3);
	EXPECT_GT(Rifle->Magazine->CurrentBullets, 30.f) << "the overcharge of a success";
	// The client's own minigame, which the forged success skipped, ends in a failure the host
	// refuses and logs; a second later the flood below starts a fresh line.
	AdvanceTime(1.1f);
	// One result closes the minigame for both kinds: after the accepted success a failure is
	// refused as well.
	ExpectRefused({TEXT("a second result of the same reload"), TEXT("LogWeapons"), "refused a reload minigame failure",
		[&] { OwnRifle->Magazine->ServerMinigameFail(); }, Magazine});
}

// The first cases send values or targets that are wrong in themselves. The later ones send
// ordinary calls that are wrong only for the state the host's copy is in, so that state is set on
// the host by hand before each group.
TEST_F(FHostileClientPlayerTest, PlayerCharacterCallsTakeOnlyValuesAndStatesTheHostWouldTakeFromItsOwnPlayer)
{
	const auto Log = TEXT("LogTemp");
	ExpectRefused({TEXT("a ground movement type that names none"), TEXT("LogNet"), "a parameter holds a value its type does not have",
		[&] { Own->ServerSetGroundMovementType(static_cast<EGroundMovementType>(200)); },
		[&] { return FString::FromInt(static_cast<int32>(OwnOnHost->GroundMovementType)); }});
	ExpectRefused({TEXT("an aim trigger state no trigger has"), Log, "refused an aim trigger state", [&] { Own->ServerSetAimTriggerStateIndex(-3); },
		[&] { return FString::FromInt(OwnOnHost->AimTriggerStateIndex); }});
	// MaxStates is the first index past the last valid one, so this tries the upper edge, where
	// the aim trigger's -3 tried the lower.
	ExpectRefused({TEXT("a fire trigger state no trigger has"), Log, "refused a fire trigger state",
		[&] { Own->ServerSetFireTriggerStateIndex(FInputTriggerSettings::MaxStates); }, [&] { return FString::FromInt(OwnOnHost->FireTriggerStateIndex); }});
	ExpectRefused({TEXT("a scan of nothing"), Log, "refused a scan", [&] { Own->RequestScanningStateUpdateMulticast(nullptr, true); },
		[&] { return FString::FromInt(OwnOnHost->GetCurrentPlayerStatus().bIsScanning ? 1 : 0); }});
	// The state text is the same each time here, so this case is judged by its log line.
	ExpectRefused({TEXT("a purchase from no dealer at a negative price"), Log, "refused a purchase",
		[&] { Own->NotifyServerItemBought(nullptr, ADamageTestRifle::StaticClass(), -100); }, [] { return FString(); }});
	ExpectRefused({TEXT("a revive of itself"), Log, "refused a revive relation", [&] { Own->ServerSetRevivingCharacter(true, Own, 0.f, 0.5f); },
		[&] { return FString::FromInt(OwnOnHost->bIsRevivingCharacter ? 1 : 0); }});

	// Set by hand to true first; otherwise a report of false would change nothing and an accepted
	// call would look like a refused one.
	OwnOnHost->bLevelFullyGeneratedOnClient = true;
	ExpectRefused({TEXT("a ready level taken back"), Log, "refused a level report", [&] { Own->ServerSetLevelFullyGeneratedOnClient(false); },
		[&] { return FString::FromInt(OwnOnHost->bLevelFullyGeneratedOnClient ? 1 : 0); }});

	// What the host's own player could not do while its weapons and movement are held, in a
	// biome that runs.
	UBiomeManager::Get(ServerWorld)->SetCurrentBiomeState(EBiomeState::Running);
	// Shows that the character could act before the flags are set, so the refusals below come from
	// the flags.
	ASSERT_TRUE(OwnOnHost->IsAbleToAct());
	// A scoped enum has no built-in bitwise or, hence the casts. The movement flag is there for
	// the jump, the weapon flag for the wish to fire and the raise.
	OwnOnHost->SetControlFlags(
		static_cast<ECharacterControlFlags>(static_cast<uint8>(ECharacterControlFlags::DisableWeaponUsage) | static_cast<uint8>(ECharacterControlFlags::DisableMovement)));
	ExpectRefused({TEXT("a jump while movement is held"), Log, "refused a jump", [&] { Own->ServerStartJump(); },
		[&] { return FString::SanitizeFloat(OwnOnHost->JumpStartTime); }});
	ExpectRefused({TEXT("a wish to fire while weapons are held"), Log, "refused a wish to fire", [&] { Own->ServerSetWantsToFire(true); },
		[&] { return FString::FromInt(OwnOnHost->GetWantsToFire() ? 1 : 0); }});
	ExpectRefused({TEXT("a raise with a queued shot while weapons are held"), Log, "refused a raise with a queued shot", [&] { Own->ServerStartAiming(true); },
		[&] { return FString::FromInt(static_cast<int32>(OwnOnHost->AimState)); }});
	// Lifting the flags and sending the same wish again is the counter-check: the host takes the
	// call, so it was the held weapons that stopped it.
	OwnOnHost->SetControlFlags(ECharacterControlFlags::AllowAll);
	Own->ServerSetWantsToFire(true);
	Step(3);
	EXPECT_TRUE(OwnOnHost->GetWantsToFire()) << "the same wish once the character may fire";
}

TEST_F(FHostileClientPlayerTest, AHookShotToNoTargetIsRefused)
{
	FCorvainGameplayAbilityBindInfo Info;
	Info.GameplayAbilityClass = UGameplayAbility_HookShot::StaticClass();
	Info.AbilityLevel = 1;
	// The grant is made on the host. Without a hook shot of level 1 there, the call could be
	// refused for the missing ability and the test would say nothing about the target.
	ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(OwnOnHost->FindComponentByClass<UPlayerAbilitySystemComponent>(), Info));
	UHookShotAbilityComponent* OnHost = OwnOnHost->FindComponentByClass<UHookShotAbilityComponent>();
	UHookShotAbilityComponent* Mine = Own->FindComponentByClass<UHookShotAbilityComponent>();
	ASSERT_EQ(OnHost->GetHookShotLevel(), 1);
	// The null target appears in the log line as "None".
	ExpectRefused({TEXT("a hook shot to no target"), TEXT("LogTemp"), "refused a hook shot to None: the target is not one to hook-shot to",
		[&] { Mine->ServerBeginHookShot(nullptr); }, [&] { return FString::FromInt(OnHost->IsHookShotting() ? 1 : 0); }});
}

// Calls that carry no value a client could choose: what they may not do is act on another
// player's character.
TEST_F(FHostileClientPlayerTest, AStopOfAimingActsOnlyOnTheSendersOwnCharacter)
{
	APlayerCharacter* Host = HostPawn();
	// Put into Aiming first, so that a stop which got through would change the state that is
	// compared.
	Host->AimState = EAimState::Aiming;
	ExpectRefused({TEXT("a stop of the host's aiming"), TEXT("LogNet"), "the actor is not its own",
		[&] { SendToServer(ENetMessageKind::Rpc, ForgeCall(Host, TEXT("ServerStopAiming"), [](FNetPacketWriter& Writer) { Writer.WriteByte(1); })); },
		[&] { return FString::FromInt(static_cast<int32>(Host->AimState)); }});
}

TEST_F(FHostileClientPlayerTest, ACancelOfPingsActsOnlyOnTheSendersOwnCharacter)
{
	APlayerCharacter* Host = HostPawn();
	// The state watched is whether the client is still joined: the call is dropped, but the sender
	// keeps its connection.
	ExpectRefused({TEXT("a cancel of the host's pings"), TEXT("LogNet"), "the actor is not its own",
		[&] { SendToServer(ENetMessageKind::Rpc, ForgeCall(Host, TEXT("ServerCancelAllPings"), [](FNetPacketWriter&) {})); },
		[&] { return FString::FromInt(IsJoined() ? 1 : 0); }});
}

TEST_F(FHostileClientPlayerTest, ARoomQuestionActsOnlyOnTheSendersOwnCharacter)
{
	APlayerCharacter* Host = HostPawn();
	// As with the pings, the refused question must not end the sender's session.
	ExpectRefused({TEXT("a room question for the host's character"), TEXT("LogNet"), "the actor is not its own",
		[&] { SendToServer(ENetMessageKind::Rpc, ForgeCall(Host, TEXT("RequestServerRoomIndex"), [](FNetPacketWriter&) {})); },
		[&] { return FString::FromInt(IsJoined() ? 1 : 0); }});
}
