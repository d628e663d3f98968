/*
 * Drives the difficulty manager through its whole cycle: test data is edited, the active effects
 * are rebuilt from it, and the outcome is read from spawned characters, from the log of calls in
 * the data, or from the spawn calls that reach the relay. An edit to the data has no effect until
 * the next rebuild. Kills and hits are reported on the host's character, which the manager picks
 * up during an update, so an update has to come before the first report.
 */
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Components/DifficultyManagerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/DataAsset_Difficulty.h"
#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"

namespace
{
	// The other fields keep their defaults, so a test sets just the tags, condition or classes it
	// is about.
	FDifficultyEffect MakeEffect(EDifficultyEffectType Type, bool bMultiplier, float Base)
	{
		FDifficultyEffect Effect;
		Effect.EffectType = Type;
		Effect.bMultiplierMode = bMultiplier;
		Effect.BaseValue = Base;
		return Effect;
	}

	// A limit bounds the effects of its own type and mode: an absolute limit leaves multipliers
	// alone and the other way round.
	FDifficultyEffectLimit MakeLimit(EDifficultyEffectType Type, bool bMultiplier, float Min, float Max)
	{
		FDifficultyEffectLimit Limit;
		Limit.EffectType = Type;
		Limit.bMultiplierMode = bMultiplier;
		Limit.MinValue = Min;
		Limit.MaxValue = Max;
		return Limit;
	}

	class FDifficultyManagerTest : public FStaticsWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			Data = NewObject<UDifficultyTestData>();
			Manager = NewObject<UDifficultyManagerComponent>(GameState());
			Manager->RegisterComponent();
			// The data is in place before the activation, so the manager is not active without it.
			Manager->SetDifficultyData(Data);
			Manager->Activate();
		}

		// A character of 100 health whose damage multiplier is 1.
		ADifficultyTestCharacter* SpawnTarget(UClass* Class = ADifficultyTestCharacter::StaticClass())
		{
			// Each target stands 500 units further along X, so that targets spawned in one test do
			// not overlap.
			Spawned += 1.f;
			ADifficultyTestCharacter* Target = World->SpawnActor<ADifficultyTestCharacter>(Class, FVector(500.f * Spawned, 0.f, 5000.f), FRotator::ZeroRotator);
			// With 100 as the base, a multiplier of 1.3 reads directly as 130 health.
			Target->GetHealthComponent()->ResetMaxHealth(100.f);
			return Target;
		}

		// Rebuilds the active entries from the asset as it is now.
		void Rebuild() { Manager->UpdateDifficulty(true); }

		UDifficultyTestData* Data = nullptr;
		UDifficultyManagerComponent* Manager = nullptr;
		float Spawned = 0.f;
	};
}

// Absolute effects: the last one decides, absolute limits bound it; multiplier effects sum their
// parts above and below 1, multiplier limits bound the sum, and it never goes below 0.
TEST_F(FDifficultyManagerTest, HealthIsTheBoundedAbsoluteTimesTheBoundedMultiplier)
{
	using EType = EDifficultyEffectType;
	struct FCase
	{
		const TCHAR* Name;
		TArray<FDifficultyEffect> Effects;
		TArray<FDifficultyEffectLimit> Limits;
		float MaxHealth;
	};
	// In the multiplier rows 1.5 gives +0.5 and 0.8 gives -0.2, a sum of 1.3 and so 130 health.
	// Multiplying them would give 1.2 and 120, which here comes from the limit alone.
	const TArray<FCase> Cases = {
		{TEXT("the later absolute effect"), {MakeEffect(EType::EnemyHealth, false, 100.f), MakeEffect(EType::EnemyHealth, false, 200.f)}, {}, 200.f},
		{TEXT("bounded to 150"), {MakeEffect(EType::EnemyHealth, false, 100.f), MakeEffect(EType::EnemyHealth, false, 200.f)}, {MakeLimit(EType::EnemyHealth, false, 50.f, 150.f)},
			150.f},
		{TEXT("1 + 0.5 - 0.2"), {MakeEffect(EType::EnemyHealth, true, 1.5f), MakeEffect(EType::EnemyHealth, true, 0.8f)}, {}, 130.f},
		{TEXT("the sum bounded to 1.2"), {MakeEffect(EType::EnemyHealth, true, 1.5f), MakeEffect(EType::EnemyHealth, true, 0.8f)},
			{MakeLimit(EType::EnemyHealth, true, 0.f, 1.2f)}, 120.f},
		{TEXT("a damage effect leaves health alone"), {MakeEffect(EType::EnemyDamage, true, 2.f)}, {}, 100.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Data->Effects = Case.Effects;
		Data->EffectLimits = Case.Limits;
		Rebuild();
		// A new target for each case, because modifying the same one again would start from the
		// last case's health.
		ADifficultyTestCharacter* Target = SpawnTarget();
		Manager->ModifyActorDifficulty(Target);
		EXPECT_FLOAT_EQ(Target->GetHealthComponent()->GetMaxHealth(), Case.MaxHealth);
		EXPECT_FLOAT_EQ(Target->GetHealthComponent()->GetHealth(), Case.MaxHealth) << "filled to the new maximum";
	}
}

// Kept as the rules have it: a second call starts from the values the first one left.
TEST_F(FDifficultyManagerTest, ASecondModificationCompoundsHealthAndDamage)
{
	FDifficultyEffect Damage = MakeEffect(EDifficultyEffectType::EnemyDamage, true, 1.5f);
	Damage.FeatureTags = {TEXT("Spiky")};
	// Health goes 100, 150, 225 over the two calls and the damage multiplier 1, 1.5, 2.25.
	Data->Effects = {MakeEffect(EDifficultyEffectType::EnemyHealth, true, 1.5f), Damage};
	Rebuild();
	ADifficultyTestCharacter* Target = SpawnTarget();
	Manager->ModifyActorDifficulty(Target);
	Manager->ModifyActorDifficulty(Target);
	EXPECT_FLOAT_EQ(Target->GetHealthComponent()->GetMaxHealth(), 225.f);
	EXPECT_FLOAT_EQ(Target->GetDamageDealtMultiplier(), 2.25f);
	// One entry for each call: the health effect has no feature tags and so adds none.
	EXPECT_EQ(Data->Calls, (TArray<FString>{TEXT("Actor Spiky"), TEXT("Actor Spiky")}));

	AActor* NotACharacter = World->SpawnActor<AActor>();
	Data->Calls.Reset();
	Manager->ModifyActorDifficulty(NotACharacter);
	EXPECT_EQ(Data->Calls, TArray<FString>{TEXT("Actor Spiky")}) << "a damage effect on no character still adds its features";
}

// Which entries apply: the third kill turns on a kill condition; of two that block each other
// the later stays; one needing its own tag never applies; a listed class allows only itself.
TEST_F(FDifficultyManagerTest, ConditionsTagRulesAndClassesChooseTheActiveEffects)
{
	FDifficultyEffect AfterKills = MakeEffect(EDifficultyEffectType::EnemyHealth, true, 2.f);
	AfterKills.Name = TEXT("AfterKills");
	AfterKills.Condition = {EDifficultyEffectConditionType::EnemyKills, 3};
	FDifficultyEffect First = MakeEffect(EDifficultyEffectType::EnemyDamage, true, 1.f);
	First.Name = TEXT("First");
	First.Tags = {TEXT("A")};
	First.BlockedTags = {TEXT("B")};
	// A copy of First with the two tags swapped, so each blocks the other and the order in the
	// list decides.
	FDifficultyEffect Second = First;
	Second.Name = TEXT("Second");
	Second.Tags = {TEXT("B")};
	Second.BlockedTags = {TEXT("A")};
	// Blocks nothing and is blocked by nothing. Its required tag is carried by itself alone, and
	// an effect's own tags do not count towards what it requires.
	FDifficultyEffect Selfish = First;
	Selfish.Name = TEXT("Selfish");
	Selfish.Tags = {TEXT("Own")};
	Selfish.BlockedTags = {};
	Selfish.RequiredTags = {TEXT("Own")};
	Data->Effects = {AfterKills, First, Second, Selfish};
	// Reads the manager at each call, so the names follow every rebuild, in the order of the
	// active list.
	auto ActiveNames = [this] {
		TArray<FName> Names;
		for (const FDifficultyEffect& Effect : Manager->ActiveEffects)
		{
			Names.Add(Effect.Name);
		}
		return Names;
	};
	Rebuild();
	// At 0 kills AfterKills is still waiting, First gives way to Second, and Selfish lacks its
	// tag.
	EXPECT_EQ(ActiveNames(), TArray<FName>{TEXT("Second")});
	APlayerCharacter* Player = HostCharacter();
	// The kills below are broadcast on this character, so they count only if the manager follows
	// it.
	ASSERT_EQ(Manager->PlrCharacter, Player);
	for (int32 Kill = 1; Kill <= 3; ++Kill)
	{
		// Checked ahead of each kill: the last check sees 2 kills, still short of 3. The third
		// kill and the update after it turn the effect on.
		EXPECT_FALSE(ActiveNames().Contains(TEXT("AfterKills"))) << "before kill " << Kill;
		Player->OnActorKilled.Broadcast(SpawnTarget(), FCorvainDamageEvent(), false);
		Manager->UpdateDifficulty(false);
	}
	// The newly met effect stands first because the active list keeps the order of the data, not
	// the order of activation.
	EXPECT_EQ(ActiveNames(), (TArray<FName>{TEXT("AfterKills"), TEXT("Second")}));

	// The three kills outlast the rebuild, so the condition still holds and the class list alone
	// decides who gets the doubled health.
	Data->Effects = {AfterKills};
	Data->Effects[0].AllowedActorClasses = {TSoftClassPtr<AActor>(ADifficultyTestCharacter::StaticClass())};
	Rebuild();
	ADifficultyTestCharacter* Sub = SpawnTarget(ADifficultyTestSubCharacter::StaticClass());
	Manager->ModifyActorDifficulty(Sub);
	EXPECT_FLOAT_EQ(Sub->GetHealthComponent()->GetMaxHealth(), 100.f) << "a subclass of the listed class is not allowed";
	ADifficultyTestCharacter* Exact = SpawnTarget();
	Manager->ModifyActorDifficulty(Exact);
	EXPECT_FLOAT_EQ(Exact->GetHealthComponent()->GetMaxHealth(), 200.f);
}

// The step and counter stay at 0 or above, a reactivation keeps them, and player features come
// and go with the effects that keep them. Each manager keeps its own rebuild mark.
TEST_F(FDifficultyManagerTest, CountersFeaturesAndTheRebuildMarkBelongToTheirManager)
{
	Manager->ModifyStep(2);
	// 2 - 5 would be -3 and is held at 0. The next +1 therefore gives 1, not -2: the bound applies
	// to the stored step, not just to what is read.
	Manager->ModifyStep(-5);
	EXPECT_EQ(Manager->GetStep(), 0);
	Manager->ModifyStep(1);
	Manager->ModifyScriptedCounter(4);
	Manager->Deactivate();
	Manager->ModifyStep(3);
	EXPECT_EQ(Manager->GetStep(), 1) << "inactive: unchanged";
	// Step 1 and scripted counter 4 come back as they were, so activating is not a reset.
	Manager->Activate();
	EXPECT_EQ(Manager->GetStep(), 1);
	EXPECT_EQ(Manager->GetScriptedCounter(), 4);

	FDifficultyEffect Scripted = MakeEffect(EDifficultyEffectType::EnemyHealth, true, 1.f);
	// The counter stands at 4 from above, one short, so the first rebuild gives the player
	// nothing; adding 1 reaches 5.
	Scripted.Condition = {EDifficultyEffectConditionType::Scripted, 5};
	Scripted.PlayerFeatureTags = {TEXT("Glow")};
	Data->Effects = {Scripted};
	Rebuild();
	EXPECT_TRUE(Data->Calls.IsEmpty());
	Manager->ModifyScriptedCounter(1);
	Manager->UpdateDifficulty(false);
	EXPECT_EQ(Data->Calls, TArray<FString>{TEXT("+Player Glow")});
	// The reset takes back the feature it had given, sets the counter to 0 and leaves the manager
	// due for a rebuild, which the check on the mark below relies on.
	Manager->ResetDifficulty();
	EXPECT_EQ(Data->Calls, (TArray<FString>{TEXT("+Player Glow"), TEXT("-Player Glow")}));
	EXPECT_EQ(Manager->GetScriptedCounter(), 0);

	// A second manager on the same game state with data of its own. Its update clears its own
	// mark, and a mark shared between managers would be cleared for both.
	UDifficultyManagerComponent* Other = NewObject<UDifficultyManagerComponent>(GameState());
	Other->RegisterComponent();
	Other->SetDifficultyData(NewObject<UDifficultyTestData>());
	Other->Activate();
	ASSERT_TRUE(Manager->IsDirty());
	Other->UpdateDifficulty(false);
	EXPECT_TRUE(Manager->IsDirty()) << "another manager's rebuild leaves this one's due";
	EXPECT_FALSE(Other->IsDirty());
}

namespace
{
	// What the relay was asked to spawn, read from the call's parameters.
	struct FSpawnRequest
	{
		UObject* Source = nullptr;
		UClass* Pattern = nullptr;
		FVector Location = FVector::ZeroVector;
		FRotator Rotation = FRotator::ZeroRotator;
		FVector Aim = FVector::ZeroVector;
	};

	// Takes the relay's spawn call back from a test that overrode it, however the test ends.
	struct FSpawnOverrideGuard
	{
		// The override sits on the class, not on one relay, so it would outlast this test and
		// swallow the spawns of later ones. A destructor also runs when a failed ASSERT returns
		// early.
		~FSpawnOverrideGuard() { AServerRelay::StaticClass()->ClearScriptOverride(TEXT("ServerSpawnBulletOrPattern")); }
	};

	// Finds the parameter by name and reads it at its offset in the call's parameter block. Name
	// has to be a parameter of Function and T its exact type, as neither is checked.
	template <typename T>
	const T& Parameter(const UFunction& Function, const void* Parms, const TCHAR* Name)
	{
		return *Function.FindPropertyByName(Name)->ContainerPtrToValuePtr<T>(Parms);
	}
}

// A kill or hit fires, through the player's relay, each event whose bullet and pattern are both
// set and whose tags it meets: at the impact point unturned, or at the actor's root with its
// turn when the impact point is exactly zero, aimed from the actor at the player.
TEST_F(FDifficultyManagerTest, AKillOrHitFiresItsEventsThroughThePlayersRelay)
{
	UClass* KillPattern = UBulletPatternType::StaticClass();
	FDifficultyEvent CriticalKill;
	// Both tags are required, so a kill that is not critical does not fire it.
	CriticalKill.RequiredTags = {TEXT("PlayerKillActor"), TEXT("CriticalHit")};
	CriticalKill.Bullet = UBulletType::StaticClass();
	CriticalKill.BulletPattern = KillPattern;
	// Has no required tags and would match every report, so any extra spawn in the counts below
	// would show that the missing pattern was ignored.
	FDifficultyEvent NoPattern;
	NoPattern.Bullet = UBulletType::StaticClass();
	// Copied for its bullet and pattern; both tag lists are then its own.
	FDifficultyEvent Hit = CriticalKill;
	Hit.RequiredTags = {TEXT("PlayerDamageActor")};
	Hit.IgnoredTags = {TEXT("CriticalHit")};
	Data->Events = {CriticalKill, NoPattern, Hit};
	// Makes the manager find the player and take up the events before anything is reported.
	Manager->UpdateDifficulty(false);
	APlayerCharacter* Player = HostCharacter();
	ASSERT_EQ(Manager->PlrCharacter, Player);
	ASSERT_NE(Cast<ACorvainPlayerController>(HostController())->ServerRelay, nullptr);

	const UFunction* Call = AServerRelay::StaticClass()->FindFunctionByName(TEXT("ServerSpawnBulletOrPattern"));
	ASSERT_NE(Call, nullptr);
	TArray<FSpawnRequest> Requests;
	// Declared after Requests and so destroyed before it: the override that refers to the list is
	// gone before the list is.
	const FSpawnOverrideGuard Guard;
	AServerRelay::StaticClass()->SetScriptOverride(TEXT("ServerSpawnBulletOrPattern"), [&Requests, Call](UObject*, void* Parms) {
		Requests.Add({Parameter<UObject*>(*Call, Parms, TEXT("Source")), Parameter<UClass*>(*Call, Parms, TEXT("BulletPattern")),
			Parameter<FVector>(*Call, Parms, TEXT("Location")), Parameter<FRotator>(*Call, Parms, TEXT("Rotation")), Parameter<FVector>(*Call, Parms, TEXT("AimDirection"))});
	});
	ADifficultyTestCharacter* Target = SpawnTarget();
	// A turn of 90 degrees tells the actor's own rotation from the zero rotation used at an impact
	// point.
	Target->SetActorRotation(FRotator(0.f, 90.f, 0.f));
	const FVector Aim = (Player->GetActorLocation() - Target->GetActorLocation()).GetSafeNormal();
	FCorvainDamageEvent AtImpact;
	AtImpact.ImpactPoint = FVector(1.f, 2.f, 3.f);

	struct FCase
	{
		const TCHAR* What;
		TFunction<void()> Report;
		int32 Spawns;
		FVector Location;
		FRotator Rotation;
	};
	// A critical kill carries PlayerKillActor and CriticalHit and meets the first event alone. A
	// plain kill lacks CriticalHit. A critical hit is ignored by Hit and lacks PlayerKillActor for
	// the other. A plain hit fires Hit, at the target's root because its impact point is zero.
	const FCase Cases[] = {
		{TEXT("a critical kill"), [&] { Player->OnActorKilled.Broadcast(Target, AtImpact, true); }, 1, AtImpact.ImpactPoint, FRotator::ZeroRotator},
		{TEXT("a plain kill"), [&] { Player->OnActorKilled.Broadcast(Target, AtImpact, false); }, 0, FVector::ZeroVector, FRotator::ZeroRotator},
		{TEXT("a hit on no actor"), [&] { Player->OnEnemyDamaged.Broadcast(nullptr, FCorvainDamageEvent(), false); }, 0, FVector::ZeroVector, FRotator::ZeroRotator},
		{TEXT("a critical hit"), [&] { Manager->TriggerDifficultyEvents(TEXT("PlayerDamageActor"), Target, FCorvainDamageEvent(), true); }, 0, FVector::ZeroVector,
			FRotator::ZeroRotator},
		{TEXT("a hit at no impact point"), [&] { Manager->TriggerDifficultyEvents(TEXT("PlayerDamageActor"), Target, FCorvainDamageEvent(), false); }, 1, Target->GetActorLocation(),
			FRotator(0.f, 90.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		Requests.Reset();
		Case.Report();
		// Rows with 0 spawns end here in effect: their location and rotation are placeholders that
		// nothing is compared with.
		ASSERT_EQ(Requests.Num(), Case.Spawns) << TCHAR_TO_UTF8(Case.What);
		for (const FSpawnRequest& Request : Requests)
		{
			EXPECT_EQ(Request.Source, Target) << TCHAR_TO_UTF8(Case.What);
			EXPECT_EQ(Request.Pattern, KillPattern) << TCHAR_TO_UTF8(Case.What);
			EXPECT_TRUE(Request.Location.Equals(Case.Location, 0.01f)) << TCHAR_TO_UTF8(Case.What);
			EXPECT_TRUE(Request.Rotation.Equals(Case.Rotation, 0.01f)) << TCHAR_TO_UTF8(Case.What);
			EXPECT_TRUE(Request.Aim.Equals(Aim, 0.001f)) << TCHAR_TO_UTF8(Case.What);
		}
	}
}
