/*
 * Marks the owner as pinged with an adornment widget, a minimap icon that replaces its own, and a
 * spawned sound. Ping sets these up and turns the tick on; the tick counts PingElapsedTime and
 * calls CancelPing at the timeout. CancelPing takes back the adornment and the icon, while the
 * sound is released by the next ping that posts one or by EndPlay. With DestroyWhenPinged set,
 * Ping and CancelPing both destroy the owner instead.
 */
#include "Game/Components/PingableComponent.h"

#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "GameFramework/Actor.h"
#include "UI/Map/StaticMinimapIconSettings.h"
#include "UObject/ConstructorHelpers.h"
#include "UI/ActorAdornmentManagerComponent.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/PingActorAdornmentWidget.h"

const TCHAR* const UPingableComponent::PingEventPath = TEXT("AkAudioEvent'/Game/Audio/UI/UI_PingLocation/Play_UI_PingLocation.Play_UI_PingLocation'");
const TCHAR* const UPingableComponent::RemotePingEventPath = TEXT("AkAudioEvent'/Game/Audio/UI/UI_PingLocation/Play_UI_PingLocation_remote.Play_UI_PingLocation_remote'");

namespace
{
	// Looked up once per process: every pingable shares the two sounds.
	struct FPingSounds
	{
		ConstructorHelpers::FObjectFinder<UAkAudioEvent> Ping{UPingableComponent::PingEventPath};
		ConstructorHelpers::FObjectFinder<UAkAudioEvent> RemotePing{UPingableComponent::RemotePingEventPath};
	};

	// The switch group that PostPingEvent sets to Enemy, Item or Location.
	const TCHAR* const PingSwitchGroup = TEXT("UI_PingLocation");
}

UPingableComponent::UPingableComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	// Object finders may only run inside a constructor, so this static is local to it: the first
	// construction does the lookups and later ones reuse them.
	static const FPingSounds Sounds;
	PingEvent = Sounds.Ping.Object;
	RemotePingEvent = Sounds.RemotePing.Object;
}

void UPingableComponent::Ping(const FGuid& PingGuid, bool AlternateColor)
{
	AActor* Owner = GetOwner();
	if (DestroyWhenPinged)
	{
		if (IsValid(Owner))
		{
			Owner->Destroy();
		}
		return;
	}
	// Made before OverrideMinimapObject is called, which takes the icon's settings and colour from
	// this widget.
	AdornmentWidget = Cast<UPingActorAdornmentWidget>(UActorAdornmentManagerComponent::AddActorAdornmentByClass(Owner, Adornment.Get()));
	if (UPingActorAdornmentWidget* Widget = IsValid(AdornmentWidget) ? AdornmentWidget : nullptr)
	{
		Widget->PingableComponent = this;
		Widget->UseAlternateColor = AlternateColor;
		Widget->SetAdornmentVisible(true);
	}
	// A repeated ping starts the count afresh: with a timeout of 20, a second ping at 15 seconds
	// makes it end at about 35.
	PingElapsedTime = 0.f;
	IsPinged = true;
	UseAlternateColor = AlternateColor;
	PingRequestGuid = PingGuid;
	SetComponentTickEnabled(true);
	OverrideMinimapObject();
	PostPingEvent(AlternateColor);
}

// A sound of its own at the owner, its switch telling the kind of target.
void UPingableComponent::PostPingEvent(bool bAlternate)
{
	UAkAudioEvent* Event = bAlternate ? RemotePingEvent : PingEvent;
	const USceneComponent* Root = GetOwner() != nullptr ? GetOwner()->GetRootComponent() : nullptr;
	if (Event == nullptr || Root == nullptr)
	{
		return;
	}
	// The old sound goes before PingSound is overwritten, since ReleasePingSound reaches it only
	// through that field.
	ReleasePingSound();
	// Spawned without posting its event, because the switch has to be set before the event starts
	// to decide which sound plays.
	PingSound = UAkGameplayStatics::SpawnAkComponentAtLocation(this, Event, Root->GetComponentLocation(), Root->GetComponentRotation(), false, FString(), true);
	if (PingSound == nullptr)
	{
		return;
	}
	// Enemy wins when both flags are set; with neither set the ping counts as a location.
	PingSound->SetSwitch(nullptr, PingSwitchGroup, bIsEnemyPing ? TEXT("Enemy") : bIsItemPing ? TEXT("Item") : TEXT("Location"));
	PingSound->PostAssociatedAkEvent();
}

void UPingableComponent::ReleasePingSound()
{
	if (IsValid(PingSound))
	{
		PingSound->DestroyComponent();
	}
	PingSound = nullptr;
}

void UPingableComponent::CancelPing()
{
	AActor* Owner = GetOwner();
	if (DestroyWhenPinged)
	{
		if (IsValid(Owner))
		{
			Owner->Destroy();
		}
		return;
	}
	UActorAdornmentManagerComponent::RemoveActorAdornmentByClass(Owner, Adornment.Get());
	PingElapsedTime = 0.f;
	IsPinged = false;
	SetComponentTickEnabled(false);
	ResetMinimapObject();
}

void UPingableComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!IsPinged)
	{
		return;
	}
	PingElapsedTime += DeltaTime;
	if (PingTimeout > 0.f && PingElapsedTime >= PingTimeout)
	{
		CancelPing();
	}
}

void UPingableComponent::BeginPlay()
{
	Super::BeginPlay();
	PingElapsedTime = 0.f;
}

void UPingableComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Play can end in the middle of a ping, and the owner's icon would then stay hidden without
	// this.
	ResetMinimapObject();
	ReleasePingSound();
	Super::EndPlay(EndPlayReason);
}

// Once per ping: the owner's own icon (if it has one) hidden, the ping's own shown over it, in
// the adornment's icon settings when it has an adornment.
void UPingableComponent::OverrideMinimapObject()
{
	AActor* Owner = GetOwner();
	// A second ping during the swap stops here. Otherwise the icon's temporary hidden mode would
	// be saved as its original one, and the reset could not bring it back.
	if (bMinimapOverridden || !IsValid(Owner))
	{
		return;
	}
	bMinimapOverridden = true;
	// Looked up before the ping's icon exists, so that the search cannot return that one.
	OriginalMinimapObject = Owner->FindComponentByClass<UMinimapObject>();
	if (OriginalMinimapObject != nullptr)
	{
		OriginalVisibilityMode = OriginalMinimapObject->VisibilityUpdateMode;
		OriginalMinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::TemporaryNotVisible;
	}
	// A name of its own each time: the last ping's icon may still be going.
	PingMinimapObject = NewObject<UMinimapObject>(Owner, MakeUniqueObjectName(Owner, UMinimapObject::StaticClass(), TEXT("PingMinimapObject")));
	// SetupAttachment is for components not yet registered, so it has to come before
	// RegisterComponent.
	if (USceneComponent* Root = Owner->GetRootComponent())
	{
		PingMinimapObject->SetupAttachment(Root);
	}
	PingMinimapObject->RegisterComponent();
	if (IsValid(AdornmentWidget))
	{
		UStaticMinimapIconSettings* Look = AdornmentWidget->IconSettings;
		PingMinimapObject->SetSettingsAsset(Look);
		// A copy of the settings, so that the ping's colour goes to this icon alone and not into
		// the asset.
		FMinimapIconSettings Coloured = Look != nullptr ? Look->Settings : FMinimapIconSettings();
		Coloured.SpriteColor = AdornmentWidget->Color_Icon;
		PingMinimapObject->SetOverrideIconSettings(Coloured);
	}
}

void UPingableComponent::ResetMinimapObject()
{
	if (!bMinimapOverridden)
	{
		return;
	}
	bMinimapOverridden = false;
	// The owner's icon may have been destroyed during the ping; then there is no mode to restore.
	if (IsValid(OriginalMinimapObject))
	{
		OriginalMinimapObject->VisibilityUpdateMode = OriginalVisibilityMode;
	}
	OriginalMinimapObject = nullptr;
	if (IsValid(PingMinimapObject))
	{
		PingMinimapObject->DestroyComponent();
	}
	PingMinimapObject = nullptr;
}
