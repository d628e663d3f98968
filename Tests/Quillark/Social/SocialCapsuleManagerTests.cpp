// The shared capsules' manager: contents over time, the two takes, the refresh and the services'
// records taken as outside input.
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialTweakables.h"
#include "GameFramework/PlayerController.h"
#include "SocialCapsuleTestTypes.h"
#include "Game/Components/InteractionArgs.h"
#include "SocialNetTest.h"

#include <limits>

namespace
{
using FCapsule = FSocialCapsuleState::FCapsule;
// A nonzero clock reading, because a record with Timestamp 0 counts as never drawn and full. It is
// a double since a float near 1e9 moves in steps of 64 and would lose the 60 s of a case below.
constexpr double Emptied = 1.0e9;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

FCapsule Capsule(uint64 Id, float Value, double Timestamp, float Rate = 0.01f, float Max = 10.0f)
{
	FCapsule Out;
	Out.Id = Id;
	Out.RechargeRate = Rate;
	Out.Value = Value;
	Out.MaxValue = Max;
	Out.Timestamp = Timestamp;
	return Out;
}

FSocialCapsuleState States(std::initializer_list<FCapsule> Capsules)
{
	FSocialCapsuleState Out;
	Out.Capsules = Capsules;
	return Out;
}
} // namespace

// Contents are Value plus the seconds since Timestamp times RechargeRate, held between 0 and
// MaxValue; Timestamp 0 gives MaxValue at once. A minute after emptying that is 60 * 0.01 = 0.6,
// and a timestamp 100 s ahead takes 1 from 5 and leaves 4.
TEST(SocialCapsuleContents, FullWhenNeverDrawnElseRegainedAndHeldToItsRange)
{
	struct FCase
	{
		const TCHAR* What;
		FCapsule Record;
		double Now;
		float Expected;
	};
	const FCase Cases[] = {
		{TEXT("never drawn: full whatever Value says"), Capsule(0, 3.0f, 0.0), Emptied, 10.0f},
		{TEXT("emptied, a minute later"), Capsule(0, 0.0f, Emptied), Emptied + 60.0, 0.6f},
		{TEXT("emptied, 1000 s later: full"), Capsule(0, 0.0f, Emptied), Emptied + 1000.0, 10.0f},
		{TEXT("long after: capped"), Capsule(0, 0.0f, Emptied), Emptied + 5000.0, 10.0f},
		{TEXT("a future timestamp: below Value"), Capsule(0, 5.0f, Emptied + 100.0), Emptied, 4.0f},
		{TEXT("a far future timestamp: never below 0"), Capsule(0, 5.0f, Emptied + 1.0e6), Emptied, 0.0f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(USocialCapsuleManager::GetCurrentContents(Case.Record, Case.Now), Case.Expected, 1.0e-4f) << Case.What;
	}
}

namespace
{
// Gives each test a player with 20 maximum health, clarity 10 and a clock standing still at
// Emptied, so that a record stamped Emptied holds exactly its Value. Manager is the test's own
// object, whose requests wait for an answer; tests that spawn a capsule use the manager of
// HostSocial() instead.
class FSocialCapsuleTest : public FSocialNetTest
{
protected:
	virtual void SetUp() override
	{
		FSocialNetTest::SetUp();
		HostSocial()->FixedTimestamp = Emptied;
		HostSocial()->SetClarity(10.0f);
		Manager = NewObject<USocialTestCapsuleManager>(HostSocial());
		Manager->Initialize(HostSocial());
		Player = Cast<APlayerCharacter>(ServerWorld->GetFirstPlayerController()->GetPawn());
		ASSERT_NE(Player, nullptr);
		Health = Player->GetHealthComponent();
		ASSERT_NE(Health, nullptr);
		// Fractional health, so that a heal of 0.5 shows as it is.
		Health->bIntegerHealth = false;
		Health->ResetMaxHealth(20.0f);
	}

	// Health Missing below the player's maximum.
	void Hurt(float Missing) { Health->ModifyHealth(Health->GetMaxHealth() - Missing - Health->GetHealth()); }

	USocialTestCapsuleManager* Manager = nullptr;
	APlayerCharacter* Player = nullptr;
	UHealthComponent* Health = nullptr;
};
} // namespace

TEST_F(FSocialCapsuleTest, TakesHealContributeAndChangeClarityWithoutWaitingForTheServices)
{
	Manager->TakeSome(0, Player);
	EXPECT_TRUE(Manager->Contributions.IsEmpty()) << "no states yet: nothing taken";

	// Index 0 holds 0.5, less than the 0.75 a small take can give; index 1 has Timestamp 0 and so
	// holds its full 10 although its Value is 0.
	Manager->OnRecievedNewStates(States({Capsule(7, 0.5f, Emptied), Capsule(8, 0.0f, 0.0)}));
	Hurt(2.0f);
	const float Before = Health->GetHealth();
	Manager->TakeSome(0, Player);
	ASSERT_EQ(Manager->Contributions.Num(), 1);
	EXPECT_FLOAT_EQ(Manager->Contributions[0].Amount, -0.5f) << "some, but no more than it holds";
	EXPECT_FLOAT_EQ(Health->GetHealth(), Before + 0.5f);
	EXPECT_FLOAT_EQ(HostSocial()->GetClarity(), 11.0f);
	EXPECT_FLOAT_EQ(Manager->GetCapsuleStates()[0].Value, 0.5f) << "the record waits for the answer";

	// The heal was given when the take was made, so a failed answer neither takes it back nor
	// touches the record.
	Manager->AnswerContribution(Manager->Contributions[0], false, 0.0f, Emptied);
	EXPECT_FLOAT_EQ(Health->GetHealth(), Before + 0.5f) << "a failed contribution keeps the heal";
	EXPECT_FLOAT_EQ(Manager->GetCapsuleStates()[0].Value, 0.5f);

	Hurt(3.0f);
	// Only 3 health is missing, yet the whole 10 is sent: the contribution follows the contents
	// and not the heal. Clarity, raised by 1 by the small take, drops by 1 for the full one.
	Manager->TakeAll(1, Player);
	ASSERT_EQ(Manager->Contributions.Num(), 2);
	EXPECT_FLOAT_EQ(Manager->Contributions[1].Amount, -10.0f) << "all of a never-drawn capsule";
	EXPECT_FLOAT_EQ(HostSocial()->GetClarity(), 10.0f);
	Manager->AnswerContribution(Manager->Contributions[1], true, 0.0f, Emptied);
	EXPECT_FLOAT_EQ(Manager->GetCurrentContents(1), 0.0f);
}

TEST_F(FSocialCapsuleTest, AnAnswerIsWrittenOnlyToTheRecordThatStillHasItsId)
{
	Manager->OnRecievedNewStates(States({Capsule(7, 4.0f, Emptied), Capsule(8, 4.0f, Emptied)}));
	Manager->TakeAll(1, Player);
	ASSERT_EQ(Manager->Contributions.Num(), 1);
	EXPECT_EQ(Manager->Contributions[0].Id, 8u);
	// Capsule 8 moves from index 1 to index 0 while its answer is pending. The answer carries
	// index 1 and id 8, and that index no longer exists, so the newer value 2 stays.
	Manager->OnRecievedNewStates(States({Capsule(8, 2.0f, Emptied)}));
	Manager->AnswerContribution(Manager->Contributions[0], true, 0.0f, Emptied);
	EXPECT_EQ(Manager->GetCapsuleStates().Num(), 1);
	EXPECT_FLOAT_EQ(Manager->GetCapsuleStates()[0].Value, 2.0f) << "the index moved: not written";

	Manager->OnRecievedNewStates(States({Capsule(7, 4.0f, Emptied), Capsule(8, 4.0f, Emptied)}));
	// The same held contribution is answered again, now that index 1 has id 8 once more; both
	// Value and Timestamp are taken over.
	Manager->AnswerContribution(Manager->Contributions[0], true, 1.5f, Emptied + 1.0);
	EXPECT_FLOAT_EQ(Manager->GetCapsuleStates()[1].Value, 1.5f);
	EXPECT_DOUBLE_EQ(Manager->GetCapsuleStates()[1].Timestamp, Emptied + 1.0);
}

TEST_F(FSocialCapsuleTest, TheServicesRecordsAreClampedAndBounded)
{
	FSocialCapsuleState Hostile = States({Capsule(1, NaN, Emptied), Capsule(2, -4.0f, Emptied, -1.0f), Capsule(3, 50.0f, Emptied, NaN),
		Capsule(4, 1.0f, Emptied, 0.01f, -10.0f)});
	// Brings the list to 104 records, to be cut to MaxCapsules. The first one added lands at index
	// 4 with a maximum of 10, which the last check of this test relies on.
	for (int32 Index = 0; Index < 100; ++Index)
	{
		Hostile.Capsules.Add(Capsule(100 + Index, 1.0f, Emptied));
	}
	Manager->OnRecievedNewStates(Hostile);
	// A reference to the manager's own array, not a copy, so the checks after SetCapsuleValue see
	// the new values.
	const TArray<FCapsule>& Kept = Manager->GetCapsuleStates();
	ASSERT_EQ(Kept.Num(), USocialCapsuleManager::MaxCapsules);
	EXPECT_EQ(Kept[0].Value, 0.0f) << "NaN";
	EXPECT_EQ(Kept[1].Value, 0.0f) << "negative";
	EXPECT_EQ(Kept[1].RechargeRate, 0.0f) << "a negative rate would drain";
	EXPECT_EQ(Kept[2].Value, 10.0f) << "above the maximum";
	EXPECT_EQ(Kept[2].RechargeRate, 0.0f);
	EXPECT_EQ(Kept[3].MaxValue, 0.0f);

	Hurt(3.0f);
	const float Before = Health->GetHealth();
	Manager->TakeAll(1, Player);
	Manager->TakeAll(0, Player);
	EXPECT_FLOAT_EQ(Health->GetHealth(), Before) << "never a heal from a negative or NaN amount";
	// Holds whether an empty take sends 0 or sends nothing; it rules out a nonzero amount and also
	// NaN, which compares equal to nothing.
	for (const USocialTestCapsuleManager::FContribution& Sent : Manager->Contributions)
	{
		EXPECT_EQ(Sent.Amount, 0.0f);
	}
	Manager->SetCapsuleValue(0, NaN, Emptied);
	Manager->SetCapsuleValue(4, 99.0f, Emptied);
	EXPECT_EQ(Kept[0].Value, 0.0f);
	EXPECT_EQ(Kept[4].Value, 10.0f);
}

TEST_F(FSocialCapsuleTest, RefreshesWhileAnyTriggerHoldsOneAtATimeAndADisconnectEmpties)
{
	Manager->Tick(1.0f);
	EXPECT_EQ(Manager->StateRequests, 0) << "no player near";
	// The triggers are counted, so two calls here need two DisableActiveRefreshing calls before
	// the timed requests stop.
	Manager->EnableActiveRefreshing();
	Manager->EnableActiveRefreshing();
	Manager->Tick(0.0f);
	EXPECT_EQ(Manager->StateRequests, 1) << "the first frame near asks at once";
	// The 30 s spent waiting for an answer do not count toward the next refresh: after the failure
	// it still takes 19 + 1 = 20 s.
	Manager->Tick(30.0f);
	EXPECT_EQ(Manager->StateRequests, 1) << "one in flight";
	Manager->AnswerStates(false, FSocialCapsuleState());
	EXPECT_FALSE(Manager->HasStates()) << "a failure leaves the old (no) states";
	Manager->DisableActiveRefreshing();
	Manager->Tick(19.0f);
	EXPECT_EQ(Manager->StateRequests, 1);
	Manager->Tick(1.0f);
	EXPECT_EQ(Manager->StateRequests, 2) << "still near the other capsule: 20 s later";
	Manager->AnswerStates(true, States({Capsule(7, 1.0f, Emptied)}));
	EXPECT_TRUE(Manager->HasStates());
	Manager->DisableActiveRefreshing();
	Manager->Tick(100.0f);
	EXPECT_EQ(Manager->StateRequests, 2) << "left both";

	HostSocial()->OnDisconnected.Broadcast();
	FSocialCapsuleState::FCapsule Out;
	EXPECT_FALSE(Manager->GetCapsuleStateByIndex(0, Out));
	EXPECT_TRUE(Manager->GetCapsuleStates().IsEmpty());
	HostSocial()->OnConnected.Broadcast();
	EXPECT_EQ(Manager->StateRequests, 3) << "a connection refreshes";
}

namespace
{
// One situation and the prompt it must give. Arrange runs on a freshly spawned capsule after the
// common state is set; Mode belongs to the primary input, take all, and ModeSecondary to take
// some.
struct FPromptCase
{
	const TCHAR* What;
	TFunction<void(ASocialTestCapsule&)> Arrange;
	EInteractionMode Mode;
	EInteractionMode ModeSecondary;
	const TCHAR* Prompt;
};
} // namespace

TEST_F(FSocialCapsuleTest, ThePromptSaysWhyAUseIsRefusedFirstReasonFirst)
{
	USocialCapsuleManager* Shared = HostSocial()->GetCapsuleManager();
	ASSERT_NE(Shared, nullptr);
	const EInteractionMode Open = EInteractionMode::None;
	const EInteractionMode Blocked = EInteractionMode::Blocked;
	// Take some is offered outright, so that the secondary input reaches the capsule.
	const EInteractionMode Offered = EInteractionMode::Action;
	const FPromptCase Cases[] = {
		{TEXT("offline"), [this](ASocialTestCapsule&) { HostSocial()->SetConnected(false); }, Open, Open, TEXT("Go online")},
		{TEXT("connecting"), [this](ASocialTestCapsule&) { HostSocial()->SetConnecting(true); }, Blocked, Blocked, TEXT("Connecting ...")},
		{TEXT("no state"), [](ASocialTestCapsule& C) { C.CapsuleIndex = 5; }, Blocked, Blocked, TEXT("Retrieving state from server ...")},
		{TEXT("used"), [](ASocialTestCapsule& C) { C.HasBeenUsed = true; }, Blocked, Blocked, TEXT("You have already used this capsule")},
		{TEXT("full health"), [this](ASocialTestCapsule&) { Hurt(0.0f); }, Blocked, Blocked, TEXT("Cannot Use, Your Suit Integrity Is Full")},
		{TEXT("missing 0.5: take some only"), [this](ASocialTestCapsule&) { Hurt(0.5f); }, Blocked, Offered, TEXT("Cannot Take All, Your Suit Integrity Is Near Full")},
		{TEXT("low contents win over health"), [this](ASocialTestCapsule& C) { Hurt(0.5f); C.CapsuleIndex = 1; }, Blocked, Offered,
			TEXT("Cannot Take All, Not Enough Energy")},
		{TEXT("missing 3, contents 10: both open"), [this](ASocialTestCapsule&) { Hurt(3.0f); }, Open, Offered, TEXT("")},
	};
	for (const FPromptCase& Case : Cases)
	{
		HostSocial()->SetConnected(true);
		HostSocial()->SetConnecting(false);
		// Index 0 is full with 10 and index 1 holds 0.5. The case that picks index 1 with 0.5
		// health missing thus has two reasons to refuse take all, and the contents must be the one
		// shown.
		Shared->OnRecievedNewStates(States({Capsule(7, 0.0f, 0.0), Capsule(8, 0.5f, Emptied)}));
		Hurt(3.0f);
		ASocialTestCapsule* Device = ServerWorld->SpawnActor<ASocialTestCapsule>();
		ASSERT_NE(Device, nullptr);
		Case.Arrange(*Device);
		Shared->OnCapsuleDataRefreshed.Broadcast(Shared);
		const FInteractionArgs Args = Device->BuildInteractArgs(ServerWorld->GetFirstPlayerController());
		EXPECT_EQ(Args.Mode, Case.Mode) << Case.What;
		EXPECT_EQ(Args.ModeSecondary, Case.ModeSecondary) << Case.What;
		// The text can arrive in two places: as a prompt override or as the first blocked reason.
		// With neither, as when both takes are open, it counts as empty.
		const FString Shown = Args.bPromptOverride ? Args.Prompt.ToString() : (Args.BlockedInfos.Num() > 0 ? Args.BlockedInfos[0].ToString() : FString());
		EXPECT_EQ(Shown, Case.Prompt) << Case.What;
		Device->Destroy();
	}
}

TEST_F(FSocialCapsuleTest, AUseTakesThroughTheManagerAndDisablesTheCapsuleUnlessReuseIsAllowed)
{
	USocialCapsuleManager* Shared = HostSocial()->GetCapsuleManager();
	HostSocial()->SetConnected(true);
	Shared->OnRecievedNewStates(States({Capsule(7, 0.0f, 0.0)}));
	Hurt(3.0f);
	ASocialTestCapsule* Device = ServerWorld->SpawnActor<ASocialTestCapsule>();
	const float Before = Health->GetHealth();
	Device->OnSecondaryInteract(ServerWorld->GetFirstPlayerController());
	// Three health is missing, so health goes from 17 to 17.75; the full take below adds the
	// remaining 2.25 and stops at 20.
	EXPECT_FLOAT_EQ(Health->GetHealth(), Before + 0.75f);
	EXPECT_TRUE(Device->HasBeenUsed);

	// The tweakable is global, so it is switched back right after the one call that needs it.
	// HasBeenUsed is cleared by hand because the first take set it.
	SocialTweakables::CapsuleAllowReuse.GetMutable() = true;
	Device->HasBeenUsed = false;
	Device->OnInteract(ServerWorld->GetFirstPlayerController());
	SocialTweakables::CapsuleAllowReuse.GetMutable() = false;
	EXPECT_FLOAT_EQ(Health->GetHealth(), Before + 3.0f) << "all it holds, up to the missing health";
	EXPECT_FALSE(Device->HasBeenUsed) << "reuse allowed";

	HostSocial()->SetConnected(false);
	// Reuse is off again here, so a take would set HasBeenUsed; that it stays false shows that
	// none happened.
	Device->OnSecondaryInteract(ServerWorld->GetFirstPlayerController());
	EXPECT_FALSE(Device->HasBeenUsed) << "offline: nothing taken";
}
