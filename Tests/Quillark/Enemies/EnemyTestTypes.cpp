/*
 * Supplies the enemy tests with game classes whose work can be counted and steered. The enemy and
 * settings overrides run their parent's code and add a counter, so behaviour stays that of the
 * game. The scoring function and the controller instead take their decisions from what a test
 * stores in Answers, Wanted and Committed, which must be filled before the game code asks. Free
 * helpers force a target and turn recorded sound calls into names to compare.
 */
#include "EnemyTestTypes.h"

#include "AkAudioEvent.h"
#include "AkComponent.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/DataAsset_EliteEnemyBase.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"

AEnemyTestGameMode::AEnemyTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

AEnemyTestCoopGameMode::AEnemyTestCoopGameMode()
{
	DefaultPawnClass = APlayerCharacter::StaticClass();
	bDelayedStart = true;
}

void ForceTarget(AEnemyControllerBase& Controller, AActor* Target)
{
	UCorvainEnemyPerceptionComponent* Perception = Controller.GetEnemyPerceptionComponent();
	Perception->ForceAggroForTarget(Target, 1000.f);
	Perception->UpdateTargetTracking();
}

void UEnemyTestGameInstance::Init()
{
	// Calls UGameInstance directly and so passes over the parent class's own Init. The two objects
	// below are therefore created here, with this instance as their outer.
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
	SocialManager = NewObject<UCorvainSocialManager>(this);
}

// Lets subclasses with a plain constructor, such as the elite-look enemy, reach the base, which
// takes an initializer. Get() returns the one for the object under construction.
AEnemyTestEnemy::AEnemyTestEnemy()
	: AEnemyTestEnemy(FObjectInitializer::Get())
{
}

AEnemyTestEnemy::AEnemyTestEnemy(const FObjectInitializer& ObjectInitializer)
	: AEnemyBase(ObjectInitializer)
{
}

AEnemyTestEliteLookEnemy::AEnemyTestEliteLookEnemy()
{
	SettingsDataAsset = CreateDefaultSubobject<UEnemyTestSettingsAsset>(TEXT("Settings"));
	UDataAsset_EliteEnemyBase* Look = CreateDefaultSubobject<UDataAsset_EliteEnemyBase>(TEXT("EliteLook"));
	Look->MeshScale = 1.5f;
	Look->ExtraHealths = {{EBiome::AlienForest, 40.f}};
	EliteDataAsset = Look;
}

void AEnemyTestEnemy::EssentialTick(float DeltaSeconds)
{
	Super::EssentialTick(DeltaSeconds);
	++EssentialUpdates;
	LastEssentialDeltaTime = DeltaSeconds;
}

void AEnemyTestEnemy::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	++FullUpdates;
	LastFullDeltaTime = DeltaSeconds;
	// Runs after the parent's update and the counters, so the action sees this frame already
	// counted.
	if (OnFullUpdate)
	{
		OnFullUpdate();
	}
}

void UEnemyTestSettingsAsset::ApplyToEnemy_Implementation(AEnemyBase* Enemy, AEnemyControllerBase* Controller)
{
	++Applied;
	Super::ApplyToEnemy_Implementation(Enemy, Controller);
}

void UEnemyTestSettingsAsset::ApplyWeaponData_Implementation(AEnemyBase* Enemy)
{
	++WeaponDataApplied;
	Super::ApplyWeaponData_Implementation(Enemy);
}

void UEnemyTestScoringFunction::CalculateScoreForEnemy_Implementation(const AEnemyBase* Enemy, uint8 ScoringCategory, float& OutScore,
	bool& OutBlockTicket) const
{
	++Calls;
	// Runs before the lookup, so an action that edits Answers affects this very score, and no
	// pointer into the map is held while it may change.
	if (OnScored)
	{
		OnScored(Enemy);
	}
	// An entry of (2.5, false) gives score 2.5 and leaves the ticket open; an enemy without an
	// entry gets 0 and is blocked.
	const TPair<float, bool>* Answer = Answers.Find(Enemy);
	OutScore = Answer ? Answer->Key : 0.f;
	OutBlockTicket = Answer ? Answer->Value : true;
}

void UEnemyTestScoringFunction::Configure(EEnemyTicketScoringFunctionMode Mode, float Multiplier, bool bInvertScore, bool bInvertFilter)
{
	ScoringMode = Mode;
	ValueMultiplier = Multiplier;
	bInvertScoreValue = bInvertScore;
	bInvertFilteringResult = bInvertFilter;
}

AEnemyTestController::AEnemyTestController()
{
	USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	SetRootComponent(Root);
	A = CreateDefaultSubobject<UEnemyTestBehavior>(TEXT("A"));
	B = CreateDefaultSubobject<UEnemyTestBehavior>(TEXT("B"));
	C = CreateDefaultSubobject<UEnemyTestBehavior>(TEXT("C"));
	A->SetupAttachment(Root);
	B->SetupAttachment(Root);
	// C sits under B: discovery walks the whole tree.
	C->SetupAttachment(B);
}

void AEnemyTestController::ConfigureActiveBehaviors_Implementation()
{
	++Selections;
	// Overwritten by each request and never read: a refused behaviour doesn't stop the ones after
	// it. Committed has an effect only if it is also in Wanted.
	EBehaviorRunAttemptResult Result;
	for (UEnemyTestBehavior* Behavior : Wanted)
	{
		if (Behavior == Committed)
		{
			UseAndCommitToBehavior(Behavior, Result, EAttackTicketType::None);
		}
		else
		{
			UseBehaviour(Behavior, Result, EAttackTicketType::None);
		}
	}
}

TArray<FString> Posted(const AEnemyBase* Enemy)
{
	TArray<FString> Names;
	const TRecordedCalls<FAkComponentCall>& Calls = Enemy->GetSoundsComponent()->GetCalls();
	for (int32 Index = 0; Index < Calls.Num(); ++Index)
	{
		// Other kinds of recorded call are skipped, so tests compare posted events alone.
		if (Calls[Index].Kind == EAkComponentCallKind::PostEvent)
		{
			Names.Add(Calls[Index].Name);
		}
	}
	return Names;
}

UAkAudioEvent* SoundNamed(const TCHAR* Name)
{
	return NewObject<UAkAudioEvent>(GetTransientPackage(), Name);
}
