#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "UI/EnemyHealthBar.h"
#include "UI/EnemyIndicatorWidget.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/ConnectorLine.h"
#include "UI/ActorAdornmentWidget.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "UI/HUDLabel.h"
#include "UIBenchmarkWidgets.generated.h"

// The HUD of the UI benchmarks: a user widget whose tree the benchmark builds.
UCLASS()
class UUIBenchmarkHud : public UUserWidget
{
	GENERATED_BODY()
};

// An enemy health bar stepped as the pointer pass and the widget tick step it, hit as the local
// player's hits reach it.
UCLASS()
class UUIBenchmarkEnemyHealthBar : public UEnemyHealthBar
{
	GENERATED_BODY()

public:
	void Construct() { NativeConstruct(); }
	void Hit(const FCorvainDamageEvent& DamageEvent)
	{
		NativeDamageTaken(nullptr, DamageEvent);
		UpdateDamageNumber(DamageEvent);
	}
	void Frame(float DeltaTime)
	{
		Update(DeltaTime);
		NativeTick(GetCachedGeometry(), DeltaTime);
	}
};

// The enemy indicator with its template arrow on a canvas, stepped frame by frame.
UCLASS()
class UUIBenchmarkEnemyIndicator : public UEnemyIndicatorWidget
{
	GENERATED_BODY()

public:
	void Construct() { NativeConstruct(); }
	void Frame(float DeltaTime) { NativeTick(GetCachedGeometry(), DeltaTime); }

protected:
	virtual void NativeOnInitialized() override;
};

// A labelled thing: a root and its label.
UCLASS()
class AUIBenchmarkLabelled : public AActor
{
	GENERATED_BODY()

public:
	AUIBenchmarkLabelled()
	{
		SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
		Label = CreateDefaultSubobject<UHUDLabel>(TEXT("Label"));
		Label->SetupAttachment(GetRootComponent());
	}

	UPROPERTY()
	UHUDLabel* Label = nullptr;
};

// A label frame with a connector.
UCLASS()
class UUIBenchmarkLabelContainer : public UAnimatedLabelContainerWidget
{
	GENERATED_BODY()

public:
	UUIBenchmarkLabelContainer() { ConnectorClass = UConnectorLine::StaticClass(); }
};

UCLASS()
class UUIBenchmarkAdornment : public UActorAdornmentWidget
{
	GENERATED_BODY()
};

UCLASS()
class UUIBenchmarkOtherAdornment : public UActorAdornmentWidget
{
	GENERATED_BODY()
};

// The game's controller and player state for the local player, no pawn of its own.
UCLASS()
class AUIBenchmarkGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AUIBenchmarkGameMode()
	{
		PlayerControllerClass = ACorvainPlayerController::StaticClass();
		PlayerStateClass = ACorvainPlayerState::StaticClass();
		DefaultPawnClass = nullptr;
	}
};
