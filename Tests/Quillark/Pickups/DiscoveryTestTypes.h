/*
 * Gives the discovery tests an actor to scan that turns its discoverable's events into an ordered
 * list of texts, and a widget that remembers what it was told to show. A test spawns the actor,
 * hands its discoverable an asset, runs frames and compares the list with the sequence it expects.
 * A derived actor also answers with a discovery name of its own. The widget's values change only
 * through overrides installed on its class, so that installation has to come before the scan.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Components/DiscoverableComponent.h"
#include "GameFramework/Pawn.h"
#include "Game/Components/DiscoveryNameInterface.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "GameFramework/Actor.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/DiscoveryWidget.h"
#include "UI/HUDLabel.h"
#include "DiscoveryTestTypes.generated.h"

// An object to scan: a usable sphere the player beside it is in, a label and a discoverable
// that writes down its events ("begin", "progress", "end progress", "end", "failure",
// "success by <pawn>").
UCLASS()
class ADiscoveryTestRelic : public AActor
{
	GENERATED_BODY()

public:
	ADiscoveryTestRelic()
	{
		Sphere = CreateDefaultSubobject<UInteractableSphereComponent>(TEXT("Sphere"));
		RootComponent = Sphere;
		Sphere->InitSphereRadius(200.f);
		// The false skips the overlap update, which has no use while the object is still being
		// constructed.
		Sphere->SetCollisionProfileName(TEXT("DynamicPlayerTrigger"), false);
		Label = CreateDefaultSubobject<UHUDLabel>(TEXT("Label"));
		Label->SetupAttachment(Sphere);
		Label->AnimatedContainerWidgetClass = UAnimatedLabelContainerWidget::StaticClass();
		Discoverable = CreateDefaultSubobject<UDiscoverableComponent>(TEXT("Discoverable"));
	}

	virtual void PostInitializeComponents() override
	{
		Super::PostInitializeComponents();
		// Bound before begin play, so events from then on are heard. The unique form keeps a
		// repeated call from listing an event twice.
		Discoverable->OnBeginDiscovery.AddUniqueDynamic(this, &ADiscoveryTestRelic::HeardBegin);
		Discoverable->OnBeginDiscoveryProgress.AddUniqueDynamic(this, &ADiscoveryTestRelic::HeardProgress);
		Discoverable->OnEndDiscoveryProgress.AddUniqueDynamic(this, &ADiscoveryTestRelic::HeardEndProgress);
		Discoverable->OnEndDiscovery.AddUniqueDynamic(this, &ADiscoveryTestRelic::HeardEnd);
		Discoverable->OnFailureDiscovery.AddUniqueDynamic(this, &ADiscoveryTestRelic::HeardFailure);
		Discoverable->OnSuccessDiscovery.AddUniqueDynamic(this, &ADiscoveryTestRelic::HeardSuccess);
	}

	UFUNCTION()
	void HeardBegin(UDiscoverableComponent* D, APawn* Pawn) { Events.Add(TEXT("begin")); }
	UFUNCTION()
	void HeardProgress(UDiscoverableComponent* D, APawn* Pawn) { Events.Add(TEXT("progress")); }
	UFUNCTION()
	void HeardEndProgress(UDiscoverableComponent* D, APawn* Pawn) { Events.Add(TEXT("end progress")); }
	UFUNCTION()
	void HeardEnd(UDiscoverableComponent* D, APawn* Pawn) { Events.Add(TEXT("end")); }
	UFUNCTION()
	void HeardFailure(UDiscoverableComponent* D, APawn* Pawn) { Events.Add(TEXT("failure")); }
	// GetNameSafe turns a null pawn into "None", so a discovery made without a player reads
	// "success by None".
	UFUNCTION()
	void HeardSuccess(UDiscoverableComponent* D, APawn* Pawn) { Events.Add(FString::Printf(TEXT("success by %s"), *GetNameSafe(Pawn))); }

	UPROPERTY()
	UInteractableSphereComponent* Sphere = nullptr;
	UPROPERTY()
	UHUDLabel* Label = nullptr;
	UPROPERTY()
	UDiscoverableComponent* Discoverable = nullptr;
	// In order of arrival and not cleared here, so a comparison covers the relic's whole life.
	TArray<FString> Events;
};

// A relic that names its own discovery.
UCLASS()
class ADiscoveryTestNamedRelic : public ADiscoveryTestRelic, public IDiscoveryNameInterface
{
	GENERATED_BODY()

public:
	// NAME_None, the default, stands for no name of its own. After changing the name, call
	// UpdateDiscoveryState before reading the flag.
	virtual FName GetDiscoveryName_Implementation() const override { return DiscoveryName; }

	FName DiscoveryName;
};

// The discovery label content keeping what content would show: the progress and the held-scan hint.
UCLASS()
class UDiscoveryTestWidget : public UDiscoveryWidget
{
	GENERATED_BODY()

public:
	static void InstallContentLogic()
	{
		// Params points at the call's argument, so the cast has to match the parameter's type:
		// float here, bool below. Another type would read wrong memory.
		StaticClass()->SetScriptOverride(TEXT("UpdateProgress"), [](UObject* Self, void* Params) { static_cast<UDiscoveryTestWidget*>(Self)->ShownProgress = *static_cast<float*>(Params); });
		StaticClass()->SetScriptOverride(TEXT("SetManualDiscoveryActive"), [](UObject* Self, void* Params) { static_cast<UDiscoveryTestWidget*>(Self)->bManualDiscoveryShown = *static_cast<bool*>(Params); });
	}

	bool bManualDiscoveryShown = false;
	float ShownProgress = 0.f;
};
