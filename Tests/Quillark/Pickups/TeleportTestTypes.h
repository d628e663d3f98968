#pragma once

#include "CoreMinimal.h"
#include "AkAudioEvent.h"
#include "Components/BoxComponent.h"
#include "Game/Components/PingableComponent.h"
#include "Game/Pickups/Teleport.h"
#include "UI/NotificationWidget.h"
#include "UI/PingActorAdornmentWidget.h"
#include "UI/TeleportMenu.h"
#include "UI/Map/StaticMinimapIconSettings.h"
#include "TeleportTestTypes.generated.h"

// The notice the partner of a joint teleport's owner sees.
UCLASS()
class UTeleportTestWaitingNotification : public UNotificationWidget
{
	GENERATED_BODY()
};

// The map screen with its sounds and page size set by the test.
UCLASS()
class UTeleportTestMenu : public UTeleportMenu
{
	GENERATED_BODY()

public:
	void Configure(UAkAudioEvent* Go, UAkAudioEvent* Fail, int32 PerPage, int32 Most, UStaticMinimapIconSettings* FocusLook)
	{
		MaxTeleports = Most;
		TeleportSound = Go;
		TeleportFailSound = Fail;
		TeleportsPerPage = PerPage;
		FocusTeleportIconSettings = FocusLook;
	}
};

// A pad with its menu and notice classes on every peer, nobody enabling it by walking up, a use
// trigger 150 units around it, and the ping marker a pad's content gives it.
UCLASS()
class ATeleportTestPad : public ATeleport
{
	GENERATED_BODY()

public:
	ATeleportTestPad()
	{
		TeleportMenuClass = UTeleportMenu::StaticClass();
		JointTeleportWaitingNotification = UTeleportTestWaitingNotification::StaticClass();
		bEnableByProximity = false;
		InteractTrigger->InitBoxExtent(FVector(150.f));
		Pingable = CreateDefaultSubobject<UPingableComponent>(TEXT("Pingable"));
		Pingable->Adornment = UPingActorAdornmentWidget::StaticClass();
	}

	UPROPERTY()
	UPingableComponent* Pingable = nullptr;
};
