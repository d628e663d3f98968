#pragma once

#include "Components/BoxComponent.h"
#include "CoreMinimal.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "GameFramework/Actor.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "UI/ActorAdornmentWidget.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/ConnectorLine.h"
#include "UI/CorvainTutorialWidget.h"
#include "UI/DeadPlayerActorAdornmentWidget.h"
#include "UI/DiscoveryProgressWidget.h"
#include "UI/DiscoveryWidget.h"
#include "UI/PingActorAdornmentWidget.h"
#include "UI/CollectibleLabelWidget.h"
#include "UI/HUDLabel.h"
#include "HUDLabelTestTypes.generated.h"

// A static box that blocks every channel (the labels' occlusion and visibility traces).
UCLASS()
class ALabelTestBlock : public AActor
{
	GENERATED_BODY()

public:
	ALabelTestBlock()
	{
		Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
		Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
		Box->SetCollisionResponseToAllChannels(ECR_Block);
		SetRootComponent(Box);
	}

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// A labelled thing with details of its own.
UCLASS()
class ALabelTestThing : public AActor
{
	GENERATED_BODY()

public:
	ALabelTestThing()
	{
		SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
		Label = CreateDefaultSubobject<UHUDLabel>(TEXT("Label"));
		Label->SetupAttachment(GetRootComponent());
		Details = CreateDefaultSubobject<UHUDDetailsComponent>(TEXT("Details"));
		Sphere = CreateDefaultSubobject<UInteractableSphereComponent>(TEXT("Sphere"));
		Sphere->SetupAttachment(GetRootComponent());
		// Its own focus sphere never hides the label.
		Sphere->SetCollisionResponseToAllChannels(ECR_Overlap);
	}

	UPROPERTY()
	UHUDLabel* Label = nullptr;
	UPROPERTY()
	UHUDDetailsComponent* Details = nullptr;
	UPROPERTY()
	UInteractableSphereComponent* Sphere = nullptr;
};

// A label frame with a connector line, collapsing at once when hidden.
UCLASS()
class UTestConnectedLabelContainer : public UAnimatedLabelContainerWidget
{
	GENERATED_BODY()

public:
	UTestConnectedLabelContainer() { ConnectorClass = UConnectorLine::StaticClass(); }
};

// The same fading out for half a second.
UCLASS()
class UTestFadingLabelContainer : public UTestConnectedLabelContainer
{
	GENERATED_BODY()

public:
	UTestFadingLabelContainer() { TotalFadeOutTime = 0.5f; }
};

// Label content keeping what it was given and answering the placement questions as told.
UCLASS()
class UTestLabelContent : public UCollectibleLabelWidget
{
	GENERATED_BODY()

public:
	virtual void SetupLabel(const FHUDDetailsData& InDetails) override
	{
		Details = InDetails;
		++Setups;
	}
	virtual bool HasStaticPosition_Implementation() override { return bStatic; }

	FHUDDetailsData Details;
	int32 Setups = 0;
	bool bStatic = false;
};

UCLASS()
class UTestAdornment : public UActorAdornmentWidget
{
	GENERATED_BODY()
};

UCLASS()
class UTestOtherAdornment : public UTestAdornment
{
	GENERATED_BODY()
};

// Aims itself and stays when the character dies.
UCLASS()
class UTestManualAdornment : public UActorAdornmentWidget
{
	GENERATED_BODY()

public:
	UTestManualAdornment()
	{
		ManualTargetPoint = true;
		RemoveOnDeath = false;
	}
};

// Follows the actor and stays when the character dies.
UCLASS()
class UTestStayingAdornment : public UActorAdornmentWidget
{
	GENERATED_BODY()

public:
	UTestStayingAdornment() { RemoveOnDeath = false; }
};

// A plain game character for adornments over characters.
UCLASS()
class AAdornmentTestCharacter : public ACorvainCharacter
{
	GENERATED_BODY()
};

// A downed partner's marker with the revive tutorial set.
UCLASS()
class UTestDeadPlayerAdornment : public UDeadPlayerActorAdornmentWidget
{
	GENERATED_BODY()

public:
	UTestDeadPlayerAdornment() { ReviveTutorialClass = UCorvainTutorialWidget::StaticClass(); }
};

UCLASS()
class UTestPingAdornment : public UPingActorAdornmentWidget
{
	GENERATED_BODY()
};

// A discovery label showing its progress on the HUD over the first fifth of the progress.
UCLASS()
class UTestHUDDiscoveryWidget : public UDiscoveryWidget
{
	GENERATED_BODY()

public:
	void UseProgressWidget(bool bUse) { ProgressWidgetClass = bUse ? UDiscoveryProgressWidget::StaticClass() : nullptr; }
};
