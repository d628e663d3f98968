#include "UI/Map/MinimapObject.h"

#include "EngineUtils.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/Actor.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/StaticMinimapIconSettings.h"

namespace
{
	// A state byte read back from a snapshot or a resume file names one of the enum's values, or
	// the object keeps what it has.
	template <typename EnumType>
	void SerializeEnumByte(IDespawnableActorSerializer& State, EnumType& Value, std::initializer_list<EnumType> Values)
	{
		uint8 Byte = static_cast<uint8>(Value);
		State.SerializeByte(Byte);
		for (const EnumType Known : Values)
		{
			if (static_cast<uint8>(Known) == Byte)
			{
				Value = Known;
				return;
			}
		}
	}
}

UMinimapObject::UMinimapObject()
{
	bWantsInitializeComponent = true;
}

void UMinimapObject::InitializeComponent()
{
	Super::InitializeComponent();
	AActor* Owner = GetOwner();
	if (Owner == nullptr || (Owner->GetLocalRole() != ROLE_Authority && Owner->GetIsReplicated()))
	{
		return;
	}
	if (!IconGuid.IsValid())
	{
		IconGuid = FGuid::NewGuid();
	}
	if (UDespawnableActorComponent* Despawnable = Owner->FindComponentByClass<UDespawnableActorComponent>())
	{
		Despawnable->OnSerializeState.AddUniqueDynamic(this, &UMinimapObject::SerializeState);
	}
}

EMinimapObjectType UMinimapObject::GetObjectType() const
{
	const bool bShown = VisibilityUpdateMode == EMinimapIconVisibilitySetting::AlwaysVisible || VisibilityUpdateMode == EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	return bShown ? ObjectType : EMinimapObjectType::None;
}

void UMinimapObject::SerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* State = Serializer.GetInterface();
	if (State == nullptr)
	{
		return;
	}
	State->SerializeGuid(IconGuid);
	using EVisibility = EMinimapIconVisibilitySetting;
	using EType = EMinimapObjectType;
	SerializeEnumByte(*State, VisibilityUpdateMode, {EVisibility::AlwaysVisible, EVisibility::VisibleWhenRoomIsVisible, EVisibility::TemporaryNotVisible});
	SerializeEnumByte(*State, ObjectType, {EType::None, EType::Player, EType::Collectible, EType::Door, EType::Teleport, EType::Shop, EType::ChestUnopened,
		EType::UnknownPointOfInterest, EType::DeadPlayer, EType::HookshotTarget, EType::RemotePlayer});
	UDataAsset* Asset = SettingsAsset;
	State->SerializeDataAsset(Asset);
	SettingsAsset = Cast<UStaticMinimapIconSettings>(Asset);
	if (!State->IsDespawn())
	{
		ClaimDetachedIcon();
		return;
	}
	// A resume point records the room as it stands: its icons stay with their objects.
	if (USuspendAndResume::IsSavingSuspendData(this) || !IsValid(IconActor) || !bAllowIconDetach)
	{
		return;
	}
	if (IconGuid.IsValid())
	{
		IconActor->DetachFromMinimapObject();
	}
	IconActor = nullptr;
}

void UMinimapObject::ClaimDetachedIcon()
{
	const UWorld* World = GetWorld();
	if (World == nullptr || !IconGuid.IsValid())
	{
		return;
	}
	for (TActorIterator<AMinimapIcon> It(World); It; ++It)
	{
		if (It->MinimapObject == nullptr && It->DetachedIconGuid == IconGuid)
		{
			It->ClaimByMinimapObject(this);
			IconActor = *It;
			return;
		}
	}
}

void UMinimapObject::SetOverrideIconSettings(const FMinimapIconSettings& InOverrideIconSettings)
{
	OverrideIconSettings = InOverrideIconSettings;
	bIconSettingsOverridden = true;
}
