#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptInterface.h"
#include "AnimationRequestTypes.generated.h"

class IAnimationRequestSource;
class UAnimRequestDescriptionData_Base;
class UAnimRequestLogicObject_Base;
class UAnimRequestRuntimeData_Base;
class UAnimationMessagingComponent;

// The kind of action an enemy asks its animation for (2 and 5 are not used).
UENUM(BlueprintType)
enum class EAnimationRequestType : uint8
{
	None = 0,
	Spawn = 1,
	AttackWeapon = 3,
	AttackSpecial = 4,
	Jump = 6,
	Taunt = 7,
	AttackPrep = 8,
	HitReaction = 9,
	Death = 10,
};

// What happened to an animation request, as reported to its source.
UENUM(BlueprintType)
enum class EAnimationRequestEventType : uint8
{
	RequestBegan = 0,
	RequestFulfilled = 1,
	RequestCancelled = 2,
	RequestDeclined = 3,
};

// Events an enemy sends its anim instance on every machine.
UENUM(BlueprintType)
enum class ECharacterAnimationEvent : uint8
{
	AttackPrepare = 0,
	AttackStop = 1,
	PlayerSpotted = 2,
	HitPlayer = 3,
};

UENUM(BlueprintType)
enum class EDeltaCorrectionEvent : uint8
{
	CorrectionBegan = 0,
	CorrectionEnded = 1,
};

// What content authors fill to request an animation: the description that identifies the
// request, the runtime data class that carries its parameters, an optional logic object class
// run while it plays, and its priority (larger wins).
USTRUCT(BlueprintType)
struct QUILLARK_API FAnimationRequestDescriptor
{
	GENERATED_BODY()

	FAnimationRequestDescriptor();
	// A runtime data class that is missing or of another family falls back to the enemy action's.
	explicit FAnimationRequestDescriptor(UClass* InRuntimeDataClass, UClass* InLogicObjectClass = nullptr);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Animation")
	UAnimRequestDescriptionData_Base* DescriptionData = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	TSubclassOf<UAnimRequestRuntimeData_Base> RuntimeDataClass;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	TSubclassOf<UAnimRequestLogicObject_Base> LogicObjectClass;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	int32 Priority = 0;

	// A debug dump names the priority and the description ("Priority:5 Data:Name"); every other
	// export, and one without a description, is the usual field by field text.
	bool ExportTextItem(FString& ValueStr, const FAnimationRequestDescriptor& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
};

// A request descriptor with the offset of its target in the requester's frame.
USTRUCT(BlueprintType)
struct QUILLARK_API FTargetedAnimationRequestDescriptor
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	FAnimationRequestDescriptor RequestDescriptor;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	FVector LocalTargetOffset = FVector::ZeroVector;
};

// One live animation request, copied by value. Its description object is its key: two requests
// made from one descriptor are one request to the queue. The whole record, the transient fields
// included, travels with the start of the request to clients.
USTRUCT(BlueprintType)
struct QUILLARK_API FAnimationRequest
{
	GENERATED_BODY()

	// The empty request: no source, no data, priority -1.
	FAnimationRequest();
	// RequestID comes from the component's counter; a source that is gone leaves the request
	// unset (id -1, time 0), and one that is no requester leaves Source empty (invalid).
	FAnimationRequest(UObject* InSource, UAnimRequestDescriptionData_Base* InDescriptionData, UAnimRequestRuntimeData_Base* InRuntimeData, int32 InPriority,
		UClass* InLogicObjectClass, UAnimationMessagingComponent* InMessagingComponent);

	// A live description and a live requester.
	bool IsValidRequest() const;
	// The request became the active one on this machine: makes and enters the logic object.
	void HandleRequestStarted();
	void TickRequest(float DeltaTime);
	// Exits the logic object and marks it for destruction; it is never reused.
	void HandleRequestEnded();
	FString ToString() const;
	UObject* GetSourceObject() const { return Source.GetObject(); }

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	TScriptInterface<IAnimationRequestSource> Source;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	UAnimRequestDescriptionData_Base* DescriptionData = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	UAnimRequestRuntimeData_Base* RuntimeData = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	TSubclassOf<UAnimRequestLogicObject_Base> LogicObjectClass;

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	int32 Priority = -1;

	UPROPERTY(Transient)
	int32 RequestID = -1;

	UPROPERTY(Transient)
	UAnimationMessagingComponent* AnimationMessagingComponent = nullptr;

	UPROPERTY(Transient)
	UAnimRequestLogicObject_Base* LogicObject = nullptr;

	// World seconds at which the request was made.
	UPROPERTY(Transient)
	float CreationTime = 0.f;
};
