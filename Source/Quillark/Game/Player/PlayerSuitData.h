#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "PlayerSuitData.generated.h"

class USkeletalMesh;
class UStaticMesh;

// Which of the player's meshes a material parameter goes to.
UENUM(BlueprintType)
enum class EPlayerMeshTypes : uint8
{
	Body = 0,
	Attachments = 1,
	All = 2,
};

UENUM(BlueprintType)
enum class EMaterialParamType : uint8
{
	Scalar = 0,
	Vector3 = 1,
	Vector4 = 2,
	Texture = 3,
};

// A static mesh of the suit, made as a component of its own on a socket of the body.
USTRUCT(BlueprintType)
struct QUILLARK_API FSuitAttachmentData
{
	GENERATED_BODY()

	// The name of the component made for it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Suit") FName AttachmentName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Suit") UStaticMesh* Mesh = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Suit") FName SocketName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Suit") FTransform RelativeTransform;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Suit") bool bCastShadow = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Suit") int32 TranslucentSortPriority = 0;
};

// A new relative transform for the character's first scene component that carries the tag.
USTRUCT(BlueprintType)
struct QUILLARK_API FSuitSceneComponentData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Suit") FName ComponentTagName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Suit") FTransform RelativeTransform;
};

// A suit the player can wear: the body mesh, its attachments and where some tagged components of
// the character sit with it. A suit without a body mesh cannot be worn.
UCLASS(BlueprintType)
class QUILLARK_API UPlayerSuitData : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Suit") USkeletalMesh* SuitSkeletalMesh = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Suit") TArray<FSuitAttachmentData> SuitAttachments;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Suit") TArray<FSuitSceneComponentData> SuitSceneComponentData;
};
