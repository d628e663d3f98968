/*
 * Calls the player character's entry points directly and checks what they pass on to its animation
 * instance, abilities, achievements and input recorder. The first tests run in one world on a host
 * character; the last two use a joined server and client, where steps must pass before the other
 * machine can answer. Animation events are counted by script bodies set on the test animation
 * class, while the counters sit on each instance, so a test has to put its own instance on the
 * character before triggering anything.
 */
#include "PlayerCoopTest.h"
#include "PlayerRelayTestTypes.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

#include "Game/Abilities/GameplayAbility_Consume.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/LevelObjects/LootBox.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/CorvainSocialManager.h"

namespace
{
	class FPlayerRelayTest : public FPlayerWorldTest
	{
	protected:
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			// A fatal failure in SetUp keeps the test body from running, so the tests use
			// Character without checking it again.
			ASSERT_NE(Character, nullptr);
		}

		// Each call replaces the player's instance with a new one whose counters are zero, so the
		// counts a test expects start from this call.
		static UPlayerRelayTestAnimInstance* GiveAnimInstance(APlayerCharacter* Player)
		{
			UPlayerRelayTestAnimInstance::ImplementEvents();
			UPlayerRelayTestAnimInstance* Anim = NewObject<UPlayerRelayTestAnimInstance>(Player->GetMesh());
			Player->PlayerAnimInstance = Anim;
			return Anim;
		}

		APlayerTestCharacter* Character = nullptr;
	};

	// Pointers to members let one test body serve both animations: Count is read on the animation
	// instance, Pending on the character.
	struct FInteractionAnimationCase
	{
		const TCHAR* Name;
		TFunction<void(APlayerCharacter&)> Play;
		int32 UPlayerRelayTestAnimInstance::*Count;
		bool APlayerCharacter::*Pending;
	};

	const TArray<FInteractionAnimationCase>& InteractionAnimationCases()
	{
		// Built on the first call and kept for the program's life, so the returned reference stays
		// valid.
		static const TArray<FInteractionAnimationCase> Cases = {
			{TEXT("door"), [](APlayerCharacter& P) { P.MulticastDoorUnlocked(nullptr, EInventoryKeyType::UNKNOWN); }, &UPlayerRelayTestAnimInstance::DoorUnlocks,
				&APlayerCharacter::bDoorUnlockPending},
			{TEXT("loot box"), [](APlayerCharacter& P) { P.MulticastLootBoxOpened(nullptr); }, &UPlayerRelayTestAnimInstance::LootBoxOpens,
				&APlayerCharacter::bLootBoxOpenPending},
		};
		return Cases;
	}
}

// The character of this machine plays its interaction animation at once and not again while it
// plays; the server's copy of someone else's character only marks it pending for the move.
TEST_F(FPlayerRelayTest, AnInteractionAnimationPlaysOnceUntilItEndsAndWaitsForTheMoveOnAnotherPlayersCharacter)
{
	for (const FInteractionAnimationCase& Case : InteractionAnimationCases())
	{
		UPlayerRelayTestAnimInstance* Anim = GiveAnimInstance(Character);
		Case.Play(*Character);
		Case.Play(*Character);
		EXPECT_EQ(Anim->*Case.Count, 1) << Case.Name << ": a second call while it plays does not restart it";
		EXPECT_FALSE(Character->*Case.Pending) << Case.Name;
		// No montage really plays, since the script body only counts, so the end is broadcast by
		// hand. Until then the character treats the animation as still running.
		Anim->OnMontageEnded.Broadcast(nullptr, false);
		EXPECT_FALSE(Anim->OnMontageEnded.IsBound()) << Case.Name << ": the end handler removed itself";
		Case.Play(*Character);
		EXPECT_EQ(Anim->*Case.Count, 2) << Case.Name << ": once ended it plays again";
		// Ends the second play as well, so the next case does not begin with one still running on
		// the shared Character.
		Anim->OnMontageEnded.Broadcast(nullptr, false);

		APlayerTestCharacter* Remote = SpawnCharacter(FVector(600.f, 0.f, 0.f));
		ASSERT_NE(Remote, nullptr);
		UPlayerRelayTestAnimInstance* RemoteAnim = GiveAnimInstance(Remote);
		Case.Play(*Remote);
		EXPECT_EQ(RemoteAnim->*Case.Count, 0) << Case.Name;
		EXPECT_TRUE(Remote->*Case.Pending) << Case.Name << ": pending until the owner's move reports it";
	}
}

TEST_F(FPlayerRelayTest, AnInteractionOfThisCharactersControllerPlaysTheTargetsAnimationAndAnyOtherIsIgnored)
{
	UPlayerRelayTestAnimInstance* Anim = GiveAnimInstance(Character);
	ADoor* Door = World->SpawnActor<ADoor>(FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	ALootBox* LootBox = World->SpawnActor<ALootBox>(FVector(-300.f, 0.f, 0.f), FRotator::ZeroRotator);
	ASSERT_TRUE(Door != nullptr && LootBox != nullptr);
	APlayerController* Other = World->SpawnActor<APlayerController>();

	// The two calls to be ignored come first, while both counters are zero, so a sum of 0 proves
	// that neither played anything.
	Character->PlayerInteract(Other, Door);
	Character->PlayerInteract(Character->GetController(), nullptr);
	EXPECT_EQ(Anim->DoorUnlocks + Anim->LootBoxOpens, 0) << "another controller's interaction, or one with no target";
	Character->PlayerInteract(Character->GetController(), Door);
	// The door's animation has not been ended here, yet the loot box still plays: one running
	// animation does not block the other.
	Character->PlayerInteract(Character->GetController(), LootBox);
	EXPECT_EQ(Anim->DoorUnlocks, 1);
	EXPECT_EQ(Anim->LootBoxOpens, 1);
}

TEST_F(FPlayerRelayTest, ThePocketsConsumeInputReachesOnlyTheAbilityOfTheConsumeClass)
{
	UPlayerAbilitySystemComponent* Abilities = Character->FindComponentByClass<UPlayerAbilitySystemComponent>();
	ASSERT_NE(Abilities, nullptr);
	// With neither ability granted yet, both calls must simply come back.
	Character->SelectAndConsume(nullptr);
	Character->ConsumeReleased(nullptr);

	// Both classes are granted, the one that must stay untouched first, so picking the first
	// consume ability found would fail the checks below.
	Abilities->GiveAbility(FGameplayAbilitySpec(UGameplayAbility_Consume::StaticClass(), 1, 6));
	Abilities->GiveAbility(FGameplayAbilitySpec(UGA_Consume_C::StaticClass(), 1, 5));
	// Finds the spec afresh for each check rather than keeping a pointer, as specs live in an
	// array that can move them. The class must have been granted, because the result is
	// dereferenced unchecked.
	const auto InputPressed = [&](UClass* Class) { return Abilities->FindAbilitySpecFromClass(Class)->InputPressed; };
	Character->SelectAndConsume(nullptr);
	EXPECT_TRUE(InputPressed(UGA_Consume_C::StaticClass()));
	EXPECT_FALSE(InputPressed(UGameplayAbility_Consume::StaticClass()));
	Character->ConsumeReleased(nullptr);
	EXPECT_FALSE(InputPressed(UGA_Consume_C::StaticClass()));
}

TEST_F(FPlayerRelayTest, AnOpenedMenuStopsTheDiscovery)
{
	// Drops whatever was recorded before, so a match can only come from the menu call.
	Character->Recorder()->Calls.Reset();
	Character->HandleMenuOpened();
	EXPECT_TRUE(Character->Recorder()->Calls.Contains(TEXT("D-")));
}

TEST_F(FPlayerRelayTest, TheClarityTrophyUnlocksOncePerCharacterHoweverOftenTheSocialManagerRaisesIt)
{
	UPlayerTestGameInstance* Instance = CastChecked<UPlayerTestGameInstance>(GameInstance);
	UActivitiesManager* Activities = Instance->CreateActivitiesManager();
	UCorvainSocialManager* Social = Instance->CreateSocialManager();
	ASSERT_TRUE(Activities != nullptr && Social != nullptr);
	// The managers have to exist before this spawn because the binding happens at begin play; the
	// character from SetUp began play earlier.
	ASSERT_NE(SpawnCharacter(), nullptr) << "a character that begins play binds to the social manager";
	Social->OnUnlockClarityTrophy.Broadcast();
	Social->OnUnlockClarityTrophy.Broadcast();
	// A count of 0 would mean nothing was bound, 2 that the second broadcast unlocked it again.
	EXPECT_EQ(Activities->GetUnlockedAchievements().FilterByPredicate([](FName Name) { return Name == TEXT("GainClarity"); }).Num(), 1);
}

// A client's purchase is heard on its own machine at once and on the host through the server
// call; the host's interaction with a client's character plays its animation once on each machine,
// the host's copy at the client's move.
TEST_F(FPlayerCoopTest, AClientsPurchaseAndInteractionAnimationReachBothMachinesOnce)
{
	UPlayerEventRecorder* OnClient = NewObject<UPlayerEventRecorder>(ClientWorld);
	UPlayerEventRecorder* OnHost = NewObject<UPlayerEventRecorder>(ServerWorld);
	OnClient->Watch(ClientOnClient());
	OnHost->Watch(ClientOnServer());
	ClientOnClient()->BroadcastItemBought(nullptr, APlayerTestCharacter::StaticClass(), 25);
	// Checked before any step, so this entry cannot have come over the network.
	EXPECT_EQ(OnClient->Purchases, TArray<int32>({25})) << "at once";
	ASSERT_TRUE(StepUntil([&] { return OnHost->Purchases.Num() > 0; }));
	EXPECT_EQ(OnHost->Purchases, TArray<int32>({25}));
	// Looked at again once the host has heard of the purchase, to show that the client did not
	// count it a second time.
	EXPECT_EQ(OnClient->Purchases.Num(), 1);

	UPlayerRelayTestAnimInstance::ImplementEvents();
	UPlayerRelayTestAnimInstance* ClientAnim = NewObject<UPlayerRelayTestAnimInstance>(ClientOnClient()->GetMesh());
	UPlayerRelayTestAnimInstance* HostAnim = NewObject<UPlayerRelayTestAnimInstance>(ClientOnServer()->GetMesh());
	// Both copies need their counting instance before the multicast, or a play on either machine
	// would go uncounted.
	ClientOnClient()->PlayerAnimInstance = ClientAnim;
	ClientOnServer()->PlayerAnimInstance = HostAnim;
	ClientOnServer()->MulticastDoorUnlocked(nullptr, EInventoryKeyType::UNKNOWN);
	EXPECT_EQ(HostAnim->DoorUnlocks, 0) << "the host waits for the client's move";
	ASSERT_TRUE(StepUntil([&] { return ClientAnim->DoorUnlocks > 0 && HostAnim->DoorUnlocks > 0; }));
	// The wait above stops as soon as both have played; the extra frames give a repeated play time
	// to show up.
	Step(6);
	EXPECT_EQ(ClientAnim->DoorUnlocks, 1);
	EXPECT_EQ(HostAnim->DoorUnlocks, 1);
}

// The host's co-op interact command for the other player presses that player's interaction on
// its own machine once, released a tick later; the host's own character is left alone.
TEST_F(FPlayerCoopTest, TheHostsInteractCommandPressesTheClientsInteractionOnce)
{
	UCorvainCheatManager* Cheats = NewObject<UCorvainCheatManager>(HostPC());
	// The argument 2 selects the client's player, as the recorders below confirm.
	Cheats->MPInteract(2);
	ASSERT_TRUE(StepUntil([&] { return ClientOnClient()->Recorder()->Calls.Num() >= 2; }));
	Step(3);
	// Comparing the whole list checks the order too, and the three frames stepped before it would
	// expose a second press.
	EXPECT_EQ(ClientOnClient()->Recorder()->Calls, TArray<FString>({TEXT("I+P"), TEXT("I-P")}));
	EXPECT_TRUE(HostOnServer()->Recorder()->Calls.IsEmpty());
}
