#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraModifier.h"
#include "CorvainGameInstance.h"
#include "GameFramework/GameMode.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Components/PrimitiveComponent.h"
#include "Game/Components/POIProximitySensorComponent.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Enemies/EnemyBase.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/CorvainTutorialPanel.h"
#include "UI/CrosshairWidget.h"
#include "UI/EnemyIndicatorWidget.h"
#include "UI/EnemyPointerWidget.h"
#include "UI/DamageNumberWidget.h"
#include "UI/EnemyHealthBar.h"
#include "UI/EnemyHealthBarManager.h"
#include "UI/FocusLostWidget.h"
#include "UI/PauseMenu.h"
#include "UI/CorvainTutorialWidget.h"
#include "UI/GameHUDWidget.h"
#include "UI/HUDLabelWidget.h"
#include "UI/NotificationWidget.h"
#include "UI/OnScreenThingPointer.h"
#include "UI/PeripheralDisconnectWidget.h"
#include "UI/PlayerHealthBar.h"
#include "PlayerControllerTestTypes.generated.h"

// A match game mode that plays with the game's player controller and game state and spawns no pawns.
UCLASS()
class AControllerTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AControllerTestGameMode();
};

// The game's controller with a cheat manager on every machine, made before it starts.
UCLASS()
class ACheatingTestController : public ACorvainPlayerController
{
	GENERATED_BODY()

public:
	virtual void PostInitializeComponents() override
	{
		Super::PostInitializeComponents();
		AddCheats(true);
	}
};

// The same with the game's player state, which the player character needs to count as possessed.
UCLASS()
class APlayerStateControllerTestGameMode : public AControllerTestGameMode
{
	GENERATED_BODY()

public:
	APlayerStateControllerTestGameMode();
};

UCLASS()
class ACheatingControllerTestGameMode : public AControllerTestGameMode
{
	GENERATED_BODY()

public:
	ACheatingControllerTestGameMode();
};

// A game instance whose save game exists from Init, without loading anything.
UCLASS()
class UControllerTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }

	UCorvainSocialManager* CreateSocialManager();
	UActivitiesManager* CreateActivitiesManager();
};

// Records the links a latent node fired.
UCLASS()
class ULatentLinkRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnLink(int32 Linkage) { Links.Add(Linkage); }

	TArray<int32> Links;
};

// Counts the camera updates that reach it.
UCLASS()
class UCountingCameraModifier : public UCameraModifier
{
	GENERATED_BODY()

public:
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override
	{
		++Updates;
		return false;
	}

	int32 Updates = 0;
};

// Records the first-person pawns a controller announced ("none" for none).
UCLASS()
class UFirstPersonChangeRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnFirstPersonCharacterChanged(AFirstPersonPlayerCharacter* Pawn) { Changes.Add(Pawn != nullptr ? Pawn->GetClass()->GetName() : FString(TEXT("none"))); }

	TArray<FString> Changes;
};

// Two first-person pawns of their own classes, and one the game cannot make.
UCLASS()
class AFirstPersonTestPawnA : public AFirstPersonPlayerCharacter
{
	GENERATED_BODY()
};

UCLASS()
class AFirstPersonTestPawnB : public AFirstPersonPlayerCharacter
{
	GENERATED_BODY()
};

UCLASS(Abstract)
class AFirstPersonTestPawnAbstract : public AFirstPersonPlayerCharacter
{
	GENERATED_BODY()
};

// The focus-lost screen content would make.
UCLASS()
class UTestFocusLostWidget : public UFocusLostWidget
{
	GENERATED_BODY()
};

// A world label's frame and content, as content makes them.
UCLASS()
class UTestLabelContainer : public UAnimatedLabelContainerWidget
{
	GENERATED_BODY()
};

UCLASS()
class UTestHUDLabelWidget : public UHUDLabelWidget
{
	GENERATED_BODY()
};

// Menus, a debug HUD and a tutorial content would make.
UCLASS()
class UTestPauseMenu : public UPauseMenu
{
	GENERATED_BODY()
};

// A pause menu that pauses the game, as content's does.
UCLASS()
class UTestPausingMenu : public UPauseMenu
{
	GENERATED_BODY()

public:
	UTestPausingMenu() { bPauseGame = true; }
};

UCLASS()
class UTestSystemMenu : public UPauseMenu
{
	GENERATED_BODY()
};

UCLASS()
class UTestPeripheralScreen : public UPeripheralDisconnectWidget
{
	GENERATED_BODY()
};

UCLASS()
class UTestDebugHUDScreen : public UZRNScreenWidget
{
	GENERATED_BODY()
};

UCLASS()
class UTestTutorialPanel : public UCorvainTutorialPanel
{
	GENERATED_BODY()
};

// The game's controller recording the keys it is given, as "key event amount".
UCLASS()
class AKeyRecordingController : public ACorvainPlayerController
{
	GENERATED_BODY()

public:
	virtual bool InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad) override
	{
		Keys.Add(FString::Printf(TEXT("%s %d %g"), *Key.GetFName().ToString(), static_cast<int32>(EventType), AmountDepressed));
		return Super::InputKey(Key, EventType, AmountDepressed, bGamepad);
	}

	TArray<FString> Keys;
};

UCLASS()
class AKeyRecordingTestGameMode : public AControllerTestGameMode
{
	GENERATED_BODY()

public:
	AKeyRecordingTestGameMode() { PlayerControllerClass = AKeyRecordingController::StaticClass(); }
};

// The boot screen, as the screen stack names it.
UCLASS()
class UBoot : public UZRNScreenWidget
{
	GENERATED_BODY()
};

// A gun of the player that counts its trait set-up analytics; its category is set per test.
UCLASS()
class AHubTestGun : public APlayerGun
{
	GENERATED_BODY()

public:
	virtual void SendTraitSetupAnalytics() override { ++TraitSetupAnalyticsSent; }
	void SetCategory(EWeaponCategory Category) { WeaponCategory = Category; }

	int32 TraitSetupAnalyticsSent = 0;
};

// A widget that possesses another pawn as soon as it hears of a health change.
UCLASS()
class UHubPossessingWidget : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnHealthChanged(float Health, float MaxHealth, bool IsMaxHealthAtMaximum)
	{
		if (APawn* Pawn = NextPawn)
		{
			NextPawn = nullptr;
			Controller->Possess(Pawn);
		}
	}

	UPROPERTY()
	ACorvainPlayerController* Controller = nullptr;
	UPROPERTY()
	APawn* NextPawn = nullptr;
};

// Records what a proximity sensor is told, "enter <bShowHealth>" and "exit <bShowHealth>".
UCLASS()
class UPOIProximityRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnEnter(const FPOIProximityParams& Params) { Events.Add(Params.bShowHealth ? TEXT("enter true") : TEXT("enter false")); }
	UFUNCTION()
	void OnExit(const FPOIProximityParams& Params) { Events.Add(Params.bShowHealth ? TEXT("exit true") : TEXT("exit false")); }

	TArray<FString> Events;
};

// A point of interest whose box is held by a property named unlike the box itself.
UCLASS()
class APOITestActor : public AActor
{
	GENERATED_BODY()

public:
	APOITestActor();

	UPROPERTY()
	UPrimitiveComponent* Sensor = nullptr;
};

// A tutorial as content derives it.
UCLASS()
class UTestTutorialWidget : public UCorvainTutorialWidget
{
	GENERATED_BODY()
};

UCLASS()
class UTestOtherTutorialWidget : public UCorvainTutorialWidget
{
	GENERATED_BODY()
};

// A tutorial panel whose layout has the content slot the HUD's queue fills.
UCLASS()
class UTestQueueTutorialPanel : public UCorvainTutorialPanel
{
	GENERATED_BODY()

protected:
	virtual void NativeOnInitialized() override;
};

// Two kinds of notice, as content derives them.
UCLASS()
class UTestNoticeA : public UNotificationWidget
{
	GENERATED_BODY()
};

UCLASS()
class UTestNoticeB : public UNotificationWidget
{
	GENERATED_BODY()
};

// Records the communications the hub reports done.
UCLASS()
class UCommunicationDoneRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnCommunicationDone(UObject* Widget) { Done.Add(Widget); }

	UPROPERTY()
	TArray<UObject*> Done;
};

// The game HUD widget with its frame run by hand.
UCLASS()
class UTestGameHUDWidget : public UGameHUDWidget
{
	GENERATED_BODY()

public:
	void RunFrame(float DeltaTime) { NativeTick(GetCachedGeometry(), DeltaTime); }
};

// A pointer content marks as a combat pointer.
UCLASS()
class UTestCombatPointer : public UOnScreenThingPointer
{
	GENERATED_BODY()

public:
	UTestCombatPointer() { bIsCombatPointer = true; }
};

// A damage number as content lays it out: one text.
UCLASS()
class UTestDamageNumber : public UDamageNumberWidget
{
	GENERATED_BODY()

protected:
	virtual void NativeOnInitialized() override;
};

// An enemy health bar as content lays it out: the two bars, the total, a grid of three numbers
// on rows 0 to 2, and a blink-out of half a second; stepped frame by frame as the pointer pass
// and the widget tick would.
UCLASS()
class UTestEnemyHealthBar : public UEnemyHealthBar
{
	GENERATED_BODY()

public:
	void RunFrame(float DeltaTime)
	{
		Update(DeltaTime);
		NativeTick(GetCachedGeometry(), DeltaTime);
	}
	// The numbers' texts from the top row down ("" for one not shown).
	TArray<FString> NumbersByRow() const;
	FString Total() const;

protected:
	virtual void NativeOnInitialized() override;
};

// The manager with its bar class set, as its content class sets it.
UCLASS()
class UTestEnemyHealthBarManager : public UEnemyHealthBarManager
{
	GENERATED_BODY()

public:
	UTestEnemyHealthBarManager() { EnemyHealthBarClass = UTestEnemyHealthBar::StaticClass(); }
};

// A boss, which has a bar of its own.
UCLASS()
class ATestBossEnemy : public AEnemyBase
{
	GENERATED_BODY()

public:
	virtual bool IsBoss_Implementation() const override { return true; }
};

// What the crosshair told its listeners: the pointing state at each change.
UCLASS()
class UCrosshairPointingRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Heard(UCrosshairWidget* Crosshair) { Changes.Add(Crosshair->IsPointingEnemy()); }

	TArray<bool> Changes;
};

// The enemy indicator as content lays it out: a canvas with the template arrow at its centre;
// stepped frame by frame.
UCLASS()
class UTestEnemyIndicator : public UEnemyIndicatorWidget
{
	GENERATED_BODY()

public:
	void RunFrame(float DeltaTime) { NativeTick(GetCachedGeometry(), DeltaTime); }

protected:
	virtual void NativeOnInitialized() override;
};

// The player health bar as content lays it out: the main and extra bars side by side (the
// default-maximum panel between them, 4 units of padding each side) in a width box under a
// width cap; stepped delayed tick by delayed tick.
UCLASS()
class UTestPlayerHealthBar : public UPlayerHealthBar
{
	GENERATED_BODY()

public:
	void RunDelayTicks(int32 Count)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			DelayTick(1.f / 30.f);
		}
	}

protected:
	virtual void NativeOnInitialized() override;
};
