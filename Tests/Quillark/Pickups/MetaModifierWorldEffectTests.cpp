// A modifier's effects on the world beyond its owner's numbers: bullet events (their chance
// boost, aim and origin, the damage-shape actor set up before it finishes), the visual actor
// (shared, own, left unattached) and the combo switch carrying a modifier's state over.
#include "ConsumableTestTypes.h"
#include "EngineUtils.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "MetaModifierLifecycleTestTypes.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "World/TestItemDefinitions.h"

namespace
{
	class FMetaModifierWorldEffectTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
		}

		virtual void TearDown() override
		{
			AMetaModifierVisualTestActor::bRefuseAutoAttach = false;
			FPickupWorldTest::TearDown();
		}

		UMetaModifierComponent* Give(const TCHAR* Name, TFunctionRef<void(UMetaModifierComponent&)> Configure)
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Player);
			Mod->CodeName = Name;
			Configure(*Mod);
			// Registering in a world that plays begins its play, which attaches it.
			Mod->RegisterComponent();
			return Mod;
		}

		template <typename T>
		T* Newest() const
		{
			T* Found = nullptr;
			for (TActorIterator<T> It(World); It; ++It)
			{
				Found = IsValid(*It) && !It->IsActorBeingDestroyed() ? *It : Found;
			}
			return Found;
		}

		APlayerCharacter* Player = nullptr;
	};
}

// Attempts at 0, 1 and 2 s roll with 0.2, 0.4 and 0.6, each extending the window; at 6 s the
// window has closed and the chance is 0.2 again. Without an increase it stays at 0.2 and no
// window opens.
TEST_F(FMetaModifierWorldEffectTest, TheBulletChanceRisesInsideItsWindowAndStartsAgainAfterIt)
{
	AEnemyBase* Grunt = World->SpawnActor<AEnemyBase>(Player->GetActorLocation() + FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	UMetaModifierComponent* Mod = Give(TEXT("Boosted"), [](UMetaModifierComponent&) {});
	for (const float Increase : {0.2f, 0.f})
	{
		FMetaModifierBulletEvent Event;
		Event.Bullet = UBulletType::StaticClass();
		Event.Probability = 0.2f;
		Event.ProbabilityIncrease = Increase;
		Event.ProbabilityIncreaseDuration = 3.f;
		FMath::RandInit(7);
		const float Start = World->GetTimeSeconds();
		const float Expected[] = {0.2f, 0.2f + Increase, 0.2f + 2.f * Increase, 0.2f};
		const float At[] = {0.f, 1.f, 2.f, 6.f};
		for (int32 Attempt = 0; Attempt < 4; ++Attempt)
		{
			while (World->GetTimeSeconds() - Start < At[Attempt] - 0.001f)
			{
				Step();
			}
			Mod->FireBulletEvent(Event, Grunt, FCorvainDamageEvent());
			EXPECT_NEAR(Event.CurrentProbability, Expected[Attempt], 1e-4f) << "increase " << Increase << ", attempt at " << At[Attempt] << " s";
		}
		if (Increase == 0.f)
		{
			EXPECT_EQ(Event.ProbabilityBoostExpiry, -1.f) << "no window without an increase";
		}
	}
}

// The damage-shape actor is placed at the origin facing the aim: the hit's direction, or towards
// the owner when it has none (as the player aim); the revenge aim from the owner to the hitter,
// else against the hit's direction. An impact point of exactly zero counts as none. The actor
// takes its shape type before it begins play.
TEST_F(FMetaModifierWorldEffectTest, TheDamageShapeActorFacesTheAimFromTheOriginAndTakesItsTypeFirst)
{
	const FVector Home = Player->GetRootComponent()->GetComponentLocation();
	AEnemyBase* Grunt = World->SpawnActor<AEnemyBase>(Home + FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	APickupTestToken* Hitter = SpawnToken(FVector(0.f, 400.f, 0.f));
	UMetaModifierComponent* Mod = Give(TEXT("Shaper"), [](UMetaModifierComponent&) {});
	struct FCase
	{
		const TCHAR* Name;
		EMetaModifierBulletEventDirType Direction;
		FVector DamageDirection;
		AActor* Instigator;
		FVector ImpactPoint;
		FVector Aim;
		FVector Origin;
	};
	const FVector AtGrunt = Grunt->GetActorLocation();
	const FCase Cases[] = {
		{TEXT("the hit's direction"), EMetaModifierBulletEventDirType::NegDamageDirection, FVector(0.f, 1.f, 0.f), nullptr, FVector::ZeroVector, FVector(0.f, 1.f, 0.f), AtGrunt},
		{TEXT("no direction: towards the owner"), EMetaModifierBulletEventDirType::NegDamageDirection, FVector::ZeroVector, nullptr, FVector::ZeroVector,
			(Home - AtGrunt).GetSafeNormal(), AtGrunt},
		{TEXT("the player"), EMetaModifierBulletEventDirType::Player, FVector(0.f, 1.f, 0.f), nullptr, FVector::ZeroVector, (Home - AtGrunt).GetSafeNormal(), AtGrunt},
		{TEXT("revenge on the hitter"), EMetaModifierBulletEventDirType::PlayerRevenge, FVector(1.f, 0.f, 0.f), Hitter, FVector::ZeroVector,
			(Hitter->GetActorLocation() - Home).GetSafeNormal(), AtGrunt},
		{TEXT("revenge without a hitter"), EMetaModifierBulletEventDirType::PlayerRevenge, FVector(1.f, 0.f, 0.f), nullptr, FVector::ZeroVector, FVector(-1.f, 0.f, 0.f), AtGrunt},
		{TEXT("at the impact"), EMetaModifierBulletEventDirType::NegDamageDirection, FVector(0.f, 1.f, 0.f), nullptr, FVector(5.f, 6.f, 7.f), FVector(0.f, 1.f, 0.f),
			FVector(5.f, 6.f, 7.f)},
	};
	for (const FCase& Case : Cases)
	{
		FMetaModifierBulletEvent Event;
		Event.DamageShapeActorClass = AMetaModifierShapeTestActor::StaticClass();
		Event.DamageShapeTypeClass = UDamageShapeType::StaticClass();
		Event.Direction = Case.Direction;
		FCorvainDamageEvent Hit;
		Hit.DamageDirection = Case.DamageDirection;
		Hit.DamageInstigatorActor = Case.Instigator;
		Hit.ImpactPoint = Case.ImpactPoint;
		AMetaModifierShapeTestActor* Before = Newest<AMetaModifierShapeTestActor>();
		Mod->bConsumeActivationPending = false;
		Mod->FireBulletEvent(Event, Grunt, Hit);
		AMetaModifierShapeTestActor* Shape = Newest<AMetaModifierShapeTestActor>();
		ASSERT_TRUE(Shape != nullptr && Shape != Before) << Case.Name;
		EXPECT_TRUE(Shape->GetActorForwardVector().Equals(Case.Aim, 1e-3f)) << Case.Name << ": faces " << TCHAR_TO_UTF8(*Shape->GetActorForwardVector().ToString());
		EXPECT_TRUE(Shape->GetActorLocation().Equals(Case.Origin, 1e-2f)) << Case.Name << ": at " << TCHAR_TO_UTF8(*Shape->GetActorLocation().ToString());
		EXPECT_EQ(Shape->GivenType, UDamageShapeType::StaticClass()) << Case.Name;
		EXPECT_FALSE(Shape->bGivenAfterBeginPlay) << Case.Name;
		EXPECT_EQ(Shape->GetOwner(), Player) << Case.Name;
		EXPECT_TRUE(Mod->bConsumeActivationPending) << Case.Name;
	}

	// Neither a bullet nor an actor class: nothing at all, not even the activation.
	FMetaModifierBulletEvent Empty;
	Mod->bConsumeActivationPending = false;
	Mod->FireBulletEvent(Empty, Grunt, FCorvainDamageEvent());
	EXPECT_FALSE(Mod->bConsumeActivationPending);
}

// A shared visual actor already on the owner serves a second modifier of its class: both
// reference it, and either's end only lets it go. An own actor that does not show modifiers goes
// with its modifier; one that refuses to be attached stays loose but is still initialised.
TEST_F(FMetaModifierWorldEffectTest, VisualActorsAreSharedOwnedOrLeftLoose)
{
	const auto Shared = [](UMetaModifierComponent& M) {
		M.VisualActorClass = AMetaModifierVisualTestActor::StaticClass();
		M.bVisualActorShared = true;
	};
	UMetaModifierComponent* First = Give(TEXT("First"), Shared);
	AMetaModifierVisualTestActor* Visual = Cast<AMetaModifierVisualTestActor>(First->VisualActor);
	ASSERT_NE(Visual, nullptr);
	EXPECT_EQ(Visual->GetAttachParentActor(), Player);
	UMetaModifierComponent* Second = Give(TEXT("Second"), Shared);
	EXPECT_EQ(Second->VisualActor, Visual) << "the second finds the first's on the owner";
	First->DestroyComponent();
	Step(2);
	EXPECT_TRUE(IsValid(Visual) && !Visual->IsActorBeingDestroyed()) << "a shared actor is only let go";
	const TArray<FString> Expected = {TEXT("Initialize First"), TEXT("Reference First"), TEXT("Attach First"), TEXT("Reference Second"), TEXT("Attach Second"),
		TEXT("Dereference First")};
	EXPECT_EQ(TCHAR_TO_UTF8(*FString::Join(Visual->Events, TEXT(", "))), std::string(TCHAR_TO_UTF8(*FString::Join(Expected, TEXT(", ")))));

	UMetaModifierComponent* Plain = Give(TEXT("Plain"), [](UMetaModifierComponent& M) { M.VisualActorClass = APickupTestToken::StaticClass(); });
	AActor* Own = Plain->VisualActor;
	ASSERT_NE(Own, nullptr);
	Plain->DestroyComponent();
	Step(2);
	EXPECT_TRUE(!IsValid(Own) || Own->IsActorBeingDestroyed()) << "an own actor without the interface goes with its modifier";

	AMetaModifierVisualTestActor::bRefuseAutoAttach = true;
	UMetaModifierComponent* Loose = Give(TEXT("Loose"), [](UMetaModifierComponent& M) { M.VisualActorClass = AMetaModifierVisualTestActor::StaticClass(); });
	AMetaModifierVisualTestActor* Unattached = Cast<AMetaModifierVisualTestActor>(Loose->VisualActor);
	ASSERT_NE(Unattached, nullptr);
	EXPECT_EQ(Unattached->GetAttachParentActor(), nullptr);
	EXPECT_TRUE(Unattached->Events.Contains(TEXT("Initialize Loose")));
	Loose->DestroyComponent();
	Step(2);
	EXPECT_TRUE(Unattached->Events.Contains(TEXT("Destroy Loose"))) << "an own actor that shows modifiers decides its end";
}

// The switch of parasites turns each matching one into the definition with the same parts and
// the new first part type, with its counters; curses of other part types and a switch of
// artefacts change nothing.
TEST_F(FMetaModifierWorldEffectTest, TheComboSwitchReplacesMatchingParasitesKeepingTheirCounters)
{
	ASSERT_TRUE(LoadTestItemDefinitions(TEXT("ComboSwitch"), TEXT(R"({"MetaMods": {
		"TickSmall": {"Type": "Parasite", "Part1": "Tick", "Part2": "Leg", "PartType1": "Small", "PartType2": "Red", "KillsUntilRemoved": 5},
		"TickLarge": {"Type": "Parasite", "Part1": "Tick", "Part2": "Leg", "PartType1": "Large", "PartType2": "Red"},
		"MiteSmall": {"Type": "Parasite", "Part1": "Mite", "Part2": "Leg", "PartType1": "Small", "PartType2": "Blue"}}})")));
	UMetaModifierOwnerComponent* Owner = Player->GetMetaModifierOwner();
	Owner->SpawnMetaModifier(TEXT("TickSmall"));
	Owner->SpawnMetaModifier(TEXT("MiteSmall"));
	UMetaModifierComponent* Tick = Cast<UMetaModifierComponent>(Owner->GetMetaModifier(TEXT("TickSmall")));
	ASSERT_NE(Tick, nullptr);
	Tick->KillsUntilRemoved = 3;
	Tick->ActivationsUntilRemoved = 2;

	Owner->ComboModSwitch(EMetaModifierType::Artefact, NAME_None, NAME_None, TEXT("Large"), NAME_None);
	EXPECT_TRUE(Owner->HasMetaModifier(TEXT("TickSmall"))) << "artefacts are never switched";

	Owner->ComboModSwitch(EMetaModifierType::Parasite, NAME_None, NAME_None, TEXT("Large"), NAME_None);
	Step(2);
	EXPECT_FALSE(Owner->HasMetaModifier(TEXT("TickSmall")));
	EXPECT_TRUE(Owner->HasMetaModifier(TEXT("MiteSmall"))) << "no large mite is defined";
	const UMetaModifierComponent* Large = Cast<UMetaModifierComponent>(Owner->GetMetaModifier(TEXT("TickLarge")));
	ASSERT_NE(Large, nullptr);
	EXPECT_EQ(Large->KillsUntilRemoved, 3) << "the counters carry over";
	EXPECT_EQ(Large->ActivationsUntilRemoved, 2);
	ResetTestItemDefinitions();
}
