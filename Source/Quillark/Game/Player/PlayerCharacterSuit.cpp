// Suits: the request to the player asset manager, the dressing once a suit has loaded, and the
// material parameters of the body and the suit's attachments.
#include "Game/Player/PlayerCharacter.h"

#include "ActorControllerComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Game/Player/PlayerAssetManager.h"
#include "Materials/MaterialInstanceDynamic.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerSuit, Log, All);

namespace
{
	// Sets a parameter that the mesh components have no all-materials operation for on every
	// slot's dynamic instance.
	void ForEachDynamicMaterial(UMeshComponent& Component, TFunctionRef<void(UMaterialInstanceDynamic&)> Set)
	{
		for (int32 Slot = 0; Slot < Component.GetNumMaterials(); ++Slot)
		{
			UMaterialInstanceDynamic* Instance = Component.GetMaterial(Slot) != nullptr ? Component.CreateDynamicMaterialInstance(Slot) : nullptr;
			if (Instance != nullptr)
			{
				Set(*Instance);
			}
		}
	}

	void SetSlotMaterials(UMeshComponent& Component, const TArray<TPair<FName, UMaterialInterface*>>& Slots)
	{
		for (const TPair<FName, UMaterialInterface*>& Slot : Slots)
		{
			if (!Slot.Key.IsNone() && Slot.Value != nullptr)
			{
				Component.SetMaterialByName(Slot.Key, Slot.Value);
			}
		}
	}
}

UPlayerAssetManager* APlayerCharacter::AssetManager() const
{
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	return GameInstance != nullptr ? GameInstance->GetPlayerAssetManager() : nullptr;
}

void APlayerCharacter::CollectTaggedAttachments(TArray<UStaticMeshComponent*>& Out)
{
	TArray<UStaticMeshComponent*> Meshes;
	GetComponents(Meshes);
	for (UStaticMeshComponent* Mesh : Meshes)
	{
		if (IsValid(Mesh) && Mesh->ComponentHasTag(SuitAttachmentName))
		{
			Out.Add(Mesh);
		}
	}
}

void APlayerCharacter::DressBody(USkeletalMesh& Body)
{
	SetMeshResourceEnabled(false);
	USkeletalMeshComponent* BodyComponent = GetMesh();
	if (BodyComponent != nullptr)
	{
		BodyComponent->SetSkeletalMesh(&Body, true);
		TArray<TPair<FName, UMaterialInterface*>> Slots;
		for (const FSkeletalMaterial& Material : Body.GetMaterials())
		{
			Slots.Emplace(Material.MaterialSlotName, Material.MaterialInterface);
		}
		SetSlotMaterials(*BodyComponent, Slots);
	}
	SetMeshResourceEnabled(true);
}

void APlayerCharacter::RemoveAttachments()
{
	TArray<UStaticMeshComponent*> Old;
	CollectTaggedAttachments(Old);
	for (int32 Index = Old.Num() - 1; Index >= 0; --Index)
	{
		Old[Index]->DestroyComponent();
	}
	AttachmentMeshComps.Reset();
}

void APlayerCharacter::AddAttachment(const FSuitAttachmentData& Data)
{
	// A component of the last suit destroyed under the same name lives until the next collection:
	// it gives the name up so that the new one is made under it. A live object of that name
	// keeps it, and the attachment takes a name of its own.
	FName Name = Data.AttachmentName;
	if (UObject* Previous = StaticFindObjectFast(nullptr, this, Name))
	{
		if (IsValid(Previous))
		{
			Name = MakeUniqueObjectName(this, UStaticMeshComponent::StaticClass(), Name);
		}
		else
		{
			Previous->Rename(*MakeUniqueObjectName(this, Previous->GetClass(), Name).ToString());
		}
	}
	UStaticMeshComponent* Attachment = NewObject<UStaticMeshComponent>(this, Name);
	if (Attachment == nullptr)
	{
		return;
	}
	Attachment->SetStaticMesh(Data.Mesh);
	TArray<TPair<FName, UMaterialInterface*>> Slots;
	for (const FStaticMaterial& Material : Data.Mesh->StaticMaterials)
	{
		Slots.Emplace(Material.MaterialSlotName, Material.MaterialInterface);
	}
	SetSlotMaterials(*Attachment, Slots);
	Attachment->SetGenerateOverlapEvents(false);
	Attachment->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Attachment->SetCastShadow(Data.bCastShadow);
	Attachment->SetTranslucentSortPriority(Data.TranslucentSortPriority);
	Attachment->ComponentTags.AddUnique(SuitAttachmentName);
	Attachment->AttachToComponent(GetMesh(), FAttachmentTransformRules::SnapToTargetIncludingScale, Data.SocketName);
	Attachment->SetRelativeTransform(Data.RelativeTransform);
	Attachment->RegisterComponent();
	AttachmentMeshComps.Add(Attachment);
}

void APlayerCharacter::PlaceSceneComponents(const TArray<FSuitSceneComponentData>& Entries)
{
	TArray<USceneComponent*> SceneComponents;
	GetComponents(SceneComponents);
	for (const FSuitSceneComponentData& Entry : Entries)
	{
		if (Entry.ComponentTagName.IsNone() || IsActorBeingDestroyed())
		{
			continue;
		}
		USceneComponent* const* Found = SceneComponents.FindByPredicate([&Entry](const USceneComponent* Component) { return Component->ComponentHasTag(Entry.ComponentTagName); });
		if (Found != nullptr)
		{
			(*Found)->SetRelativeTransform(Entry.RelativeTransform);
		}
	}
}

// The locally played character's suit is the user's choice from now on.
void APlayerCharacter::RememberChoice(ESuitType NewSuit) const
{
	UCorvainSaveGame* SaveGame = HasBeenLocallyControlled() ? UCorvainSaveGame::Get(this) : nullptr;
	if (IsValid(SaveGame) && SaveGame->PlayerSuitType != NewSuit)
	{
		SaveGame->PlayerSuitType = NewSuit;
		SaveGame->MarkAsDirty(ESavePriority::High);
	}
}

// Dresses the character in the suit's body and attachments; false (nothing changed) without its body mesh.
bool APlayerCharacter::ApplySuit(ESuitType OldSuit, ESuitType NewSuit, UPlayerSuitData* Data)
{
	if (!IsValid(Data) || Data->SuitSkeletalMesh == nullptr)
	{
		// Once per asset: the asset manager offers a loaded suit again every frame.
		if (WarnedSuitData != Data)
		{
			WarnedSuitData = Data;
			UE_LOG(LogPlayerSuit, Warning, TEXT("%s: suit %s has no body mesh and is not worn"), *GetName(), Data != nullptr ? *Data->GetName() : TEXT("(none)"));
		}
		return false;
	}
	if (OldSuit == ESuitType::None && NewSuit == ESuitType::Default)
	{
		// The class is dressed in the default suit already.
		SetMeshResourceEnabled(true);
		CollectTaggedAttachments(AttachmentMeshComps);
	}
	else
	{
		ActorControllerComponent->SetComponentsChanging(true, true);
		DressBody(*Data->SuitSkeletalMesh);
		RemoveAttachments();
		for (const FSuitAttachmentData& Attachment : Data->SuitAttachments)
		{
			if (Attachment.Mesh != nullptr)
			{
				AddAttachment(Attachment);
			}
		}
		PlaceSceneComponents(Data->SuitSceneComponentData);
		ActorControllerComponent->SetComponentsChanging(false, true);
		RememberChoice(NewSuit);
	}
	// The setup data names the suit worn, so a later dress from it (a respawn, the partner's
	// copy) puts on this suit and not the one the character started in.
	InitialSetupData.SelectedSuitType = NewSuit;
	OnSuitApplied.Broadcast(OldSuit, NewSuit);
	return true;
}

void APlayerCharacter::RequestSuit(ESuitType NewSuit)
{
	UPlayerAssetManager* Manager = AssetManager();
	if (Manager == nullptr)
	{
		return;
	}
	ESuitType& Requested = RequestedSuitType;
	if (NewSuit == CurrentSuitType)
	{
		if (Requested != ESuitType::None)
		{
			Manager->CancelSuitRequests(Requested, this);
			Requested = ESuitType::None;
		}
		return;
	}
	if (Requested != ESuitType::None && Requested != NewSuit)
	{
		Manager->CancelSuitRequests(Requested, this);
	}
	Requested = NewSuit;
	Manager->RequestSuitFor(NewSuit, this);
}

bool APlayerCharacter::ApplySuitToPlayer(ESuitType Suit, UPlayerSuitData* Data)
{
	if (Suit == ESuitType::None || Data == nullptr || !IsVisible() || !IsCollisionEnabled())
	{
		return false;
	}
	// A capsule out of its default profile (dead, a spectator while the level generates) wears
	// nothing new until it is back.
	const APlayerCharacter* Defaults = GetClass()->GetDefaultObject<APlayerCharacter>();
	const UCapsuleComponent* DefaultCapsule = Defaults != nullptr ? Defaults->GetCapsuleComponent() : nullptr;
	if (GetCapsuleComponent() != nullptr && DefaultCapsule != nullptr && GetCapsuleComponent()->GetCollisionProfileName() != DefaultCapsule->GetCollisionProfileName())
	{
		return false;
	}
	if (!ApplySuit(CurrentSuitType, Suit, Data))
	{
		return false;
	}
	CurrentSuitType = Suit;
	RequestedSuitType = ESuitType::None;
	return true;
}

void APlayerCharacter::SetPlayerMaterialParam(EPlayerMeshTypes MeshType, FName ParameterName, EMaterialParamType ParamType, float ScalarValue, FVector VectorValue,
	FLinearColor Vector4Value, UTexture* TextureValue)
{
	if (ParamType > EMaterialParamType::Texture)
	{
		if (!bWarnedParamType)
		{
			bWarnedParamType = true;
			UE_LOG(LogPlayerSuit, Warning, TEXT("%s: material parameter %s of unknown type %d is not set"), *GetName(), *ParameterName.ToString(), static_cast<int32>(ParamType));
		}
		return;
	}
	TArray<UMeshComponent*> Targets;
	if (MeshType != EPlayerMeshTypes::Attachments && GetMesh() != nullptr)
	{
		Targets.Add(GetMesh());
	}
	if (MeshType != EPlayerMeshTypes::Body)
	{
		for (UStaticMeshComponent* Attachment : AttachmentMeshComps)
		{
			Targets.Add(Attachment);
		}
	}
	for (UMeshComponent* Target : Targets)
	{
		if (!IsValid(Target))
		{
			continue;
		}
		switch (ParamType)
		{
		case EMaterialParamType::Scalar: Target->SetScalarParameterValueOnMaterials(ParameterName, ScalarValue); break;
		case EMaterialParamType::Vector3: Target->SetVectorParameterValueOnMaterials(ParameterName, VectorValue); break;
		case EMaterialParamType::Vector4:
			ForEachDynamicMaterial(*Target, [&](UMaterialInstanceDynamic& Instance) { Instance.SetVectorParameterValue(ParameterName, Vector4Value); });
			break;
		case EMaterialParamType::Texture:
			ForEachDynamicMaterial(*Target, [&](UMaterialInstanceDynamic& Instance) { Instance.SetTextureParameterValue(ParameterName, TextureValue); });
			break;
		}
	}
}
