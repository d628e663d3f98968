// The play mode: score data from the player's statistics, bonus awards and the total, the
// multiplier, the finish and the submission.
#include "ArcadeWorldTest.h"

#include "Curves/CurveFloat.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerState.h"
#include "Game/Social/SocialChallengeSubmission.h"

namespace
{
// Runs a play mode inside a test world, from the player's statistics to the submitted score. Begin
// has the tower create the mode; the tests then write to Stats and call CalculateScore, which
// copies the statistics, turns their growth into awards and moves the multiplier. Awards and the
// recorder's events make the results comparable as text. The last test lets ticking do the
// calculation and answers the social requests by hand, pumping after each answer before it looks
// at the outcome.
class FArcadePlayModeTest : public FArcadeWorldTest
{
protected:
	// The class and archetypes must be on the tower before BeginManager, since the play mode is
	// there to be read only afterwards. Mode is null until this has run, so a test calls it first;
	// one that wants another mode ends the manager before calling it again.
	void Begin(UClass* PlayModeClass, TArray<TSubclassOf<USocialChallengeScoreBonusArchetype>> Archetypes)
	{
		Tower->PlayModeClass = PlayModeClass;
		Tower->BonusArchetypes = MoveTemp(Archetypes);
		Tower->BeginManager();
		Mode = Tower->GetPlayMode();
		ASSERT_NE(Mode, nullptr);
		Recorder->Listen(Mode);
	}

	FPlayerStats& Stats() { return PlayerState()->Stats; }

	// Writes each award as class, base score/count, multiplier and final score, in the order they
	// were made. "200/2 x1.0 = 200" is two kills of 100 each at multiplier 1, so one comparison
	// checks values and order together.
	TArray<FString> Awards() const
	{
		TArray<FString> Result;
		for (const FSocialChallengeScoreInstance& Each : Mode->GetScoreInstances())
		{
			Result.Add(FString::Printf(TEXT("%s %d/%d x%.1f = %d"), *Each.Archetype->GetClass()->GetName(), Each.BaseScore, Each.InstanceCount, Each.Multiplier, Each.FinalScore));
		}
		return Result;
	}

	UCorvainArcadePlayMode* Mode = nullptr;
};

template <typename T>
TSubclassOf<USocialChallengeScoreBonusArchetype> Archetype()
{
	return T::StaticClass();
}
}

TEST_F(FArcadePlayModeTest, GrowthIsAwardedOnceAtTheMultiplierThenInForce)
{
	Begin(UCorvainArcadePlayMode::StaticClass(), {Archetype<UArcadeTestKillsArchetype>(), Archetype<UArcadeTestMoneyArchetype>(), Archetype<UArcadeTestRoomsArchetype>()});
	EXPECT_TRUE(Mode->IsPlayModeActive()) << "not a generated map: active at once";

	Stats().EnemiesKilled = 2;
	Stats().MoneyCollected = 50;
	Mode->CalculateScore(false);
	Stats().MoneyCollected = 80;
	Mode->CalculateScore(false);
	// Nothing has changed since the call before, so this pass must add no award.
	Mode->CalculateScore(false);
	Stats().EnemiesKilled = 3;
	Mode->CalculateScore(false);
	// Two kills at x1 raise the raw multiplier by 2 x 0.5 to 1 (no change shown); the third kill
	// is worth x1, then the multiplier rises to 1.5. Money's growth of 30 keeps its count: nothing.
	EXPECT_EQ(Awards(), (TArray<FString>{
		TEXT("ArcadeTestKillsArchetype 200/2 x1.0 = 200"),
		TEXT("ArcadeTestMoneyArchetype 50/1 x1.0 = 50"),
		TEXT("ArcadeTestKillsArchetype 100/1 x1.0 = 100"),
	}));
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("up 1.50")});
	// The total is the sum of the three awards, 200 + 50 + 100.
	EXPECT_EQ(Mode->GetCurrentScore(), 350) << "rooms are not counted before the final calculation";
	EXPECT_EQ(Mode->GetScoreData().EnemiesKilled, 3);
	EXPECT_EQ(Mode->GetScoreData().MoneyObtained, 80);

	// Without the local player's state the statistics are unknown: the data stays as it was.
	APlayerState* Saved = Host->PlayerState;
	Host->PlayerState = nullptr;
	Mode->CalculateScore(false);
	Host->PlayerState = Saved;
	EXPECT_EQ(Mode->GetScoreData().EnemiesKilled, 3);
	EXPECT_EQ(Mode->GetCurrentScore(), 350);
}

TEST_F(FArcadePlayModeTest, TheFinalPassAwardsEveryArchetypeOnceAndGroupsBelowOneAddNothing)
{
	Begin(UCorvainArcadePlayMode::StaticClass(), {Archetype<UArcadeTestDamageArchetype>(), Archetype<UArcadeTestKillsArchetype>(), Archetype<UArcadeTestRoomsArchetype>()});
	Stats().EnemiesKilled = 1;
	Stats().DamageTakenInstances = 4;
	Mode->CalculateScore(false);
	// The kills have not grown since the pass before, so the final one adds no second award for
	// them; damage and rooms appear only now, in the order the archetypes were given.
	Mode->CalculateScore(true);
	// The kill takes the raw multiplier from 0 to 0.5, which the final awards then use. The rooms
	// bonus is 0 (no generated map) but still one award; damage counts in its own group.
	EXPECT_EQ(Awards(), (TArray<FString>{
		TEXT("ArcadeTestKillsArchetype 100/1 x1.0 = 100"),
		TEXT("ArcadeTestDamageArchetype -200/4 x0.5 = -100"),
		TEXT("ArcadeTestRoomsArchetype 0/0 x0.5 = 0"),
	}));
	TArray<FString> Combined;
	for (const FSocialChallengeScoreBonus& Each : Mode->GetCombinedScoreBonuses())
	{
		Combined.Add(FString::Printf(TEXT("%s %d"), *Each.Archetype->GetClass()->GetName(), Each.Bonus));
	}
	EXPECT_EQ(Combined, (TArray<FString>{TEXT("ArcadeTestRoomsArchetype 0"), TEXT("ArcadeTestKillsArchetype 100"), TEXT("ArcadeTestDamageArchetype -100")})) << "by sort order";
	// Each group is cut off at 0 before the groups are added: 100 for kills and rooms plus 0 for
	// damage. A plain sum of the three bonuses would give 0.
	EXPECT_EQ(Mode->GetCurrentScore(), 100) << "the penalty group is negative: 0, not -100";

	Stats().EnemiesKilled = 9;
	Mode->CalculateScore(false);
	EXPECT_EQ(Mode->GetScoreInstances().Num(), 3) << "nothing after a final calculation";
	EXPECT_EQ(Mode->GetScoreData().EnemiesKilled, 1);
	Mode->CalculateScore(true);
	EXPECT_EQ(Mode->GetScoreData().EnemiesKilled, 9) << "another final one runs";
	Tower->EndManager();
	Tower->BeginManager();
	// The mode is fetched from the tower again, because Mode still points to the one from before
	// the restart.
	EXPECT_FALSE(Tower->GetPlayMode()->IsFinalScoreCalculated()) << "a new activation starts again";
}

TEST_F(FArcadePlayModeTest, TheMultiplierIsClampedCurvedAndAnnouncedOnEveryChange)
{
	Begin(UCorvainArcadePlayMode::StaticClass(), {});
	UCurveFloat* Curve = NewObject<UCurveFloat>(GameInstance);
	Curve->FloatCurve.AddKey(0.f, 0.f);
	Curve->FloatCurve.AddKey(10.f, 20.f);
	using EMode = ESocialChallengeMultiplierAdjustmentMode;
	struct FStep
	{
		EMode Mode;
		float Value;
		int32 Count;
		bool bCurve;
		float Raw;
		float Multiplier;
	};
	// The steps build on each other, as the raw value carries over. Value is multiplied by Count
	// and the raw result is held between 0 and 99: 0.5 x 3 = 1.5, then 1.5 - 4 gives 0, and 50 x 3
	// = 150 gives 99. With the curve the multiplier is 1 plus the curve's value at the raw one:
	// raw 2 reads 4 and shows 5, raw 0 shows 1.
	const FStep Steps[] = {
		{EMode::Add, 0.5f, 3, false, 1.5f, 1.5f},
		{EMode::DoNothing, 9.f, 1, false, 1.5f, 1.5f},
		{EMode::Add, -1.f, 4, false, 0.f, 0.f},
		{EMode::Set, 50.f, 3, false, 99.f, 99.f},
		{EMode::Set, 2.f, 1, true, 2.f, 5.f},
		{EMode::Add, -3.f, 1, true, 0.f, 1.f},
	};
	for (const FStep& Step : Steps)
	{
		Mode->MultiplierCurve = Step.bCurve ? Curve : nullptr;
		Mode->AdjustMultiplier(Step.Mode, Step.Value, Step.Count);
		EXPECT_FLOAT_EQ(Mode->GetRawMultiplier(), Step.Raw) << static_cast<int32>(Step.Mode) << " " << Step.Value;
		EXPECT_FLOAT_EQ(Mode->GetCurrentScoreMultiplier(), Step.Multiplier) << static_cast<int32>(Step.Mode) << " " << Step.Value;
	}
	// Six steps make five events, since DoNothing changes nothing. The events carry the multiplier
	// after the curve: the fifth step reports 5.00 while the raw value is 2.
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("up 1.50"), TEXT("down 0.00"), TEXT("up 99.00"), TEXT("down 5.00"), TEXT("down 1.00")}));
}

TEST_F(FArcadePlayModeTest, TheAdrenalineMultiplierCountsLevelsAndTheFractionToTheNext)
{
	Begin(UArcadeTestAdrenalinePlayMode::StaticClass(), {});
	UAdrenalineComponent* Adrenaline = CastChecked<APlayerCharacter>(Host->GetPawn())->AdrenalineComponent;
	Adrenaline->SetEnemyKillsRequiredToLevelUpAdrenaline(4);
	struct FCase
	{
		int32 Level;
		int32 Progression;
		float Scale;
		float Expected;
	};
	// The multiplier is (level + progression / 4) x scale, never below 1 nor above 99. Level 1
	// with 3 of 4 kills at scale 2 gives 1.75 x 2 = 3.5. Level 3 with 1 of 4 at 0.7 gives 2.275
	// and is cut down, not rounded, to 2.2. Level 90 would give 180 and stops at 99.
	const FCase Cases[] = {{2, 2, 2.f, 5.f}, {0, 0, 2.f, 1.f}, {0, 1, 2.f, 1.f}, {1, 3, 2.f, 3.5f}, {3, 1, 0.7f, 2.2f}, {90, 0, 2.f, 99.f}};
	for (const FCase& Case : Cases)
	{
		Adrenaline->AdrenalineLevel = Case.Level;
		Adrenaline->AdrenalineProgression = Case.Progression;
		Mode->MultiplierScale = Case.Scale;
		Mode->UpdateMultiplier(0.1f);
		EXPECT_NEAR(Mode->GetCurrentScoreMultiplier(), Case.Expected, 1e-4f) << Case.Level << " " << Case.Progression;
	}
	Mode->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Set, 7.f, 1);
	// The 99 is left from the last case; the Set to 7 had no effect.
	EXPECT_FLOAT_EQ(Mode->GetCurrentScoreMultiplier(), 99.f) << "awards do not move an adrenaline multiplier";
}

TEST_F(FArcadePlayModeTest, TheFinishIsTimeoutWithoutTimeLeftEvenAtTheEnd)
{
	struct FCase
	{
		UClass* Class;
		bool bGotToEnd;
		EChallengeFinishType Expected;
	};
	// Running out of time is decided first: the plain mode reports a timeout even when the end was
	// reached. Only with time left does the end mark choose between GotToEnd and Died.
	const FCase Cases[] = {
		{UCorvainArcadePlayMode::StaticClass(), true, EChallengeFinishType::Timeout},
		{UCorvainArcadePlayMode::StaticClass(), false, EChallengeFinishType::Timeout},
		{UArcadeTestTimedPlayMode::StaticClass(), true, EChallengeFinishType::GotToEnd},
		{UArcadeTestTimedPlayMode::StaticClass(), false, EChallengeFinishType::Died},
	};
	// Away from the origin, so that a corpse location taken from the pawn differs from the zero
	// vector expected of the other finishes.
	Host->GetPawn()->SetActorLocation(FVector(10.f, 20.f, 30.f));
	for (const FCase& Case : Cases)
	{
		Tower->EndManager();
		Begin(Case.Class, {});
		if (Case.bGotToEnd)
		{
			Mode->MarkGotToEnd();
		}
		Mode->CalculateScore(false);
		EXPECT_EQ(Mode->GetScoreData().FinishType, Case.Expected) << *Case.Class->GetName() << " " << Case.bGotToEnd;
		const bool bDied = Case.Expected == EChallengeFinishType::Died;
		EXPECT_EQ(Mode->GetScoreData().CorpseLocation, bDied ? Host->GetPawn()->GetActorLocation() : FVector::ZeroVector);
	}
}

TEST_F(FArcadePlayModeTest, ARunTicksOnTheComponentAndSubmitsItsTotalOnce)
{
	Begin(UCorvainArcadePlayMode::StaticClass(), {Archetype<UArcadeTestKillsArchetype>()});
	Stats().EnemiesKilled = 4;
	Step(3);
	EXPECT_GT(Mode->TimeElapsed, 0.f) << "the component ticks the manager";
	// No call to CalculateScore was made here: the ticks did it. All four kills fall into one
	// award at multiplier 1, so 4 x 100.
	EXPECT_EQ(Mode->GetCurrentScore(), 400);

	Mode->SubmitScore();
	Mode->SubmitScore();
	EXPECT_EQ(Social->SubmittedScores, TArray<int64>{400}) << "the second is refused while the first is out";
	Social->Pump();
	FSocialSubmittedChallengeScore Stored;
	Stored.Score = Row(2, 400, TEXT("me-1"));
	Stored.Score.Provisional = true;
	Social->Submits[0]->Answer(true, Stored);
	Social->Pump();
	ASSERT_EQ(Submission().ChallengeId, 0);
	EXPECT_TRUE(Submission().Score.Provisional);

	// The next page holds the player's row: the submission is final.
	Tower->RequestScores(0, 0, 10, ESocialScoreFilter::Global);
	Social->Pump();
	// The second row has the account and score of the stored submission, which is what turns the
	// provisional record into a final one.
	Social->RangeRequests[0]->Answer(true, Page(2, {Row(1, 900), Row(2, 400, TEXT("me-1"))}));
	Social->Pump();
	EXPECT_FALSE(Submission().Score.Provisional);

	// A later submission that fails keeps the record of the one before.
	Mode->SubmitScore();
	Social->Pump();
	Social->Submits[1]->Answer(false);
	Social->Pump();
	// The player request is failed as well, so no answer brings in a row that could replace the
	// record.
	Social->PlayerRequests.Last()->Answer(false);
	Social->Pump();
	EXPECT_EQ(Submission().ChallengeId, 0);
	EXPECT_EQ(Submission().Score.Score, 400);
}
