/*
 * Declares the reflected types that the tests query, serialize and call. UTestThing carries one
 * member for each of many property kinds, on top of what it inherits from UTestBase, while the
 * smaller types isolate a single topic such as config, containers or late linking. Declaration
 * order, spelled types, specifiers and default values all appear in the tests' expected results,
 * so changing a member here usually means changing a table there.
 */
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Interface.h"
#include "UObject/Object.h"
#include "UObject/ScriptInterface.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "ReflectionTestTypes.generated.h"

UENUM(BlueprintType)
enum class ETestColor : uint8
{
	Red UMETA(DisplayName = "Rouge"),
	// The jump leaves 1 to 3 without an entry, so a value inside the range can still be invalid.
	// Blue becomes 5 and the generated ETestColor_MAX 6.
	Green = 4,
	Blue
};

UENUM()
namespace ETestLegacy
{
	// A plain enum inside a namespace: the reflected names take the namespace as prefix, as in
	// ETestLegacy::Second, not the word Type.
	enum Type
	{
		First,
		Second,
		// Written by hand, so no further MAX entry is added and the enum counts three entries.
		ETestLegacy_MAX
	};
}

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnTestSignal, int32, Count, const FString&, Label);
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(int32, FTestDoubler, int32, Value);

USTRUCT(BlueprintType)
struct FTestInner
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, meta = (ClampMin = "0", DisplayName = "The Count"))
	int32 Count = 0;

	UPROPERTY()
	FString Label;

	UPROPERTY()
	TObjectPtr<UObject> Target;

	// A member added to the struct has to be added here as well, or two values differing only in
	// it would compare equal.
	bool operator==(const FTestInner& Other) const { return Count == Other.Count && Label == Other.Label && Target == Other.Target; }
};

// A struct whose text names a member by index.
USTRUCT()
struct FTestSlots
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Slots[2] = {0, 0};

	UPROPERTY()
	FString Name;
};

UINTERFACE(MinimalAPI, Blueprintable)
class UTestScorer : public UInterface
{
	GENERATED_BODY()
};

class ITestScorer
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable)
	int32 GetScore(const FString& Who) const;
	// Used by implementers that do not override it. UTestThing returns ten per character, which is
	// never 1, so the result shows which body ran.
	virtual int32 GetScore_Implementation(const FString& Who) const { return 1; }
};

UCLASS(Config = Game, Blueprintable)
class UTestBase : public UObject
{
	GENERATED_BODY()

public:
	// Tests that expect a tag to be skipped rely on 1.5 still being here afterwards.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Test", SaveGame)
	float Speed = 1.5f;

	UPROPERTY(Transient)
	int32 Scratch = 0;

	// The default of B is also kept as text, in the metadata key CPP_Default_B.
	UFUNCTION(BlueprintCallable, Exec)
	int32 AddNumbers(int32 A, int32 B = 2);

	UFUNCTION()
	void BaseHandler(int32 Count, const FString& Label);

	// Has no UPROPERTY, so it does not appear in the property lists the tests compare.
	TArray<FString> Calls;
};

UCLASS()
class UTestThing : public UTestBase, public ITestScorer
{
	GENERATED_BODY()

public:
	UTestThing();

	// Declared as uint8 but reflected as a bool property that covers a single bit.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Replicated)
	uint8 bFlag : 1;

	// Reflected as one property with an ArrayDim of 3, not as three properties. The notify
	// function is stored by name, so OnRep_Health must keep its spelling.
	UPROPERTY(ReplicatedUsing = OnRep_Health)
	int32 Health[3];

	UPROPERTY()
	ETestColor Color = ETestColor::Green;

	UPROPERTY()
	TEnumAsByte<ETestLegacy::Type> Legacy;

	UPROPERTY()
	TArray<int32> Numbers;

	UPROPERTY()
	TMap<FName, int32> Counts;

	UPROPERTY()
	TSet<FString> Tags;

	UPROPERTY()
	FTestInner Inner;

	UPROPERTY()
	FVector Location;

	UPROPERTY()
	UObject* Other = nullptr;

	UPROPERTY()
	TArray<UObject*> Others;

	UPROPERTY()
	TWeakObjectPtr<UObject> Weak;

	UPROPERTY()
	TSoftObjectPtr<UObject> Soft;

	UPROPERTY()
	TSubclassOf<UTestBase> BaseClass;

	UPROPERTY()
	TScriptInterface<ITestScorer> Scorer;

	UPROPERTY(BlueprintAssignable)
	FOnTestSignal OnSignal;

	UPROPERTY()
	UTestBase* Component = nullptr;

	UFUNCTION(BlueprintNativeEvent)
	void OnHit(const FVector& Where, TArray<int32>& OutList);
	virtual void OnHit_Implementation(const FVector& Where, TArray<int32>& OutList);

	// Has no _Implementation in C++, so its function lacks the native flag that OnHit carries.
	UFUNCTION(BlueprintImplementableEvent)
	int32 AskContent(UObject* Who) const;

	// The specifiers call for two hand-written bodies, the _Validate and _Implementation functions
	// in the protected section.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSetHealth(int32 Value);

	UFUNCTION(Exec)
	void SetLabel(const FString& NewLabel, ETestColor NewColor, bool bLoud);

	UFUNCTION()
	void OnRep_Health() { ++HealthNotifies; }

	UFUNCTION()
	void Handler(int32 Count, const FString& Label);

	UFUNCTION()
	void RemovingHandler(int32 Count, const FString& Label);

	UFUNCTION()
	int32 Double(int32 Value) const { return Value * 2; }

	virtual int32 GetScore_Implementation(const FString& Who) const override { return Who.Len() * 10; }

	UTestThing* Peer = nullptr;
	bool bValidateResult = true;
	int32 LastHealthSet = 0;
	int32 HealthNotifies = 0;
	FString LastLabel;

protected:
	bool ServerSetHealth_Validate(int32 Value);
	void ServerSetHealth_Implementation(int32 Value);
};

UCLASS(Abstract)
class UTestAbstract : public UObject
{
	GENERATED_BODY()
};

UCLASS()
class UTestWithInitializer : public UTestBase
{
	GENERATED_BODY()

public:
	UTestWithInitializer(const FObjectInitializer& ObjectInitializer);

	UPROPERTY()
	UTestBase* Sub = nullptr;
};

UCLASS(Config = Game)
class UTestConfigured : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(Config)
	int32 Volume = 5;

	UPROPERTY(Config)
	TArray<FString> Names;

	UPROPERTY(Config)
	FVector Offset;

	// The counterpart without Config, to tell config properties from ordinary ones in the same
	// class.
	UPROPERTY()
	int32 NotConfig = 1;
};

// No constructor of its own, over a base with only a default constructor.
UCLASS()
class UTestThingChild : public UTestThing
{
	GENERATED_BODY()
};

// Object references inside containers, for the collector's treatment of each slot kind.
UCLASS()
class UTestContainerReferences : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TMap<UObject*, float> ByObject;

	UPROPERTY()
	TMap<FName, UObject*> ToObject;

	UPROPERTY()
	TSet<UObject*> ObjectSet;

	UPROPERTY()
	TArray<UObject*> ObjectArray;
};

// An asset read from a content file: instanced parts, a transform and plain values.
UCLASS()
class UTestContentAsset : public UTestBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Instanced)
	UTestThing* Part = nullptr;

	UPROPERTY(EditAnywhere, Instanced)
	TArray<UTestThing*> Parts;

	UPROPERTY(EditAnywhere)
	FTransform Placement;

	UPROPERTY(EditAnywhere)
	FString Label;
};

// Types that only the lazy-link cases touch, each its own, so that no other case links them
// first: a type's properties and functions are built at its first query or first object.
UCLASS()
class UTestLazyBase : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	int32 BaseCall() { return BaseValue; }

	UPROPERTY()
	int32 BaseValue = 0;
};

UCLASS()
class UTestLazyQueried : public UTestLazyBase
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Call() {}

	UPROPERTY()
	float Value = 0.f;
};

UCLASS()
class UTestLazyMade : public UObject
{
	GENERATED_BODY()

public:
	// Adjacent one-bit fields normally share a byte, so the two properties differ by their bit and
	// not by their offset.
	UPROPERTY()
	uint8 bFirst : 1;

	UPROPERTY()
	uint8 bSecond : 1;
};

UCLASS()
class UTestLazyFoundByOuter : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Found() {}
};

UCLASS()
class UTestLazyInners : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Listed() {}
};

UCLASS()
class UTestLazyThreaded : public UTestLazyBase
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Raced() {}

	UPROPERTY()
	int32 First = 0;

	UPROPERTY()
	FString Second;

	UPROPERTY()
	TArray<int32> Third;

	UPROPERTY()
	FVector Fourth;
};

UCLASS()
class UTestLazyFunctionsBase : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	int32 Shared() { return 1; }

	UFUNCTION()
	int32 BaseOnly() { return 2; }
};

UCLASS()
class UTestLazyFunctions : public UTestLazyFunctionsBase
{
	GENERATED_BODY()

public:
	// Hides the base function of the same name. The result, 3 here against 1 in the base, tells
	// which class a lookup by name ended in, and BaseOnly is reachable only through the base.
	UFUNCTION()
	int32 Shared() { return 3; }

	UFUNCTION()
	void First() {}

	UFUNCTION()
	void Second() {}

	UFUNCTION()
	void Third() {}
};
