#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "CinematicSequenceBinding.generated.h"

// Which actor a sequence binds under a binding tag: the actor itself, else the one a soft
// reference names, else the first actor with a tag, else a new one of a class; and how it is
// attached while the sequence plays and where it stays when the sequences finish.
USTRUCT(BlueprintType)
struct QUILLARK_API FCinematicSequenceBinding
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	FName BindingName;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	TWeakObjectPtr<AActor> Actor;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	TSoftObjectPtr<AActor> ActorReference;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	FName ActorTag;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	TSubclassOf<AActor> ActorClass;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	bool bAttachmentEnabled = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	bool bAttachmentSnapLocation = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	FVector AttachmentSnapRelativeLocation = FVector::ZeroVector;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	bool bAttachmentSnapRotation = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	FRotator AttachmentSnapRelativeRotation = FRotator::ZeroRotator;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	bool bKeepTransform = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	bool bKeepUsesMeshTransform = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Binding")
	bool bKeepUsesSocketTransform = false;
};
