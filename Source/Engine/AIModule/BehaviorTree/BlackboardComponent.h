#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BehaviorTreeTypes.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "Components/ActorComponent.h"
#include "BlackboardComponent.generated.h"

class UBlackboardData;
class UBrainComponent;

/**
 * The values of one AI's blackboard: one per key of its asset, kept in a single block, with
 * observers per key that hear every change of its value.
 *  - Reading a key that does not exist, or as a type it does not have, gives the type's unset
 *    value; writing one changes nothing. Both warn once per key.
 *  - A change runs the key's observers at once, in the order they registered. An observer may
 *    register or unregister observers (itself included) while it is told: one removed does not
 *    run, one added hears the next change.
 */
UCLASS(ClassGroup = AI, meta = (BlueprintSpawnableComponent))
class AIMODULE_API UBlackboardComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UBlackboardComponent();
	explicit UBlackboardComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginDestroy() override;

	// Takes the asset's keys, every value unset; false (keeping nothing) for an invalid asset.
	bool InitializeBlackboard(UBlackboardData& NewAsset);
	UBlackboardData* GetBlackboardAsset() const { return BlackboardAsset; }
	bool HasValidAsset() const { return BlackboardAsset != nullptr; }

	FBlackboard::FKey GetKeyID(const FName& KeyName) const;
	FName GetKeyName(FBlackboard::FKey KeyID) const;
	TSubclassOf<UBlackboardKeyType> GetKeyType(FBlackboard::FKey KeyID) const;
	bool IsValidKey(FBlackboard::FKey KeyID) const { return KeyID < Keys.Num(); }
	int32 GetNumKeys() const { return Keys.Num(); }

	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	UObject* GetValueAsObject(const FName& KeyName) const;
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	UClass* GetValueAsClass(const FName& KeyName) const;
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	uint8 GetValueAsEnum(const FName& KeyName) const;
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	int32 GetValueAsInt(const FName& KeyName) const;
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	float GetValueAsFloat(const FName& KeyName) const;
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	bool GetValueAsBool(const FName& KeyName) const;
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	FString GetValueAsString(const FName& KeyName) const;
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	FName GetValueAsName(const FName& KeyName) const;
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	FVector GetValueAsVector(const FName& KeyName) const;
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	FRotator GetValueAsRotator(const FName& KeyName) const;

	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void SetValueAsObject(const FName& KeyName, UObject* ObjectValue);
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void SetValueAsClass(const FName& KeyName, UClass* ClassValue);
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void SetValueAsEnum(const FName& KeyName, uint8 EnumValue);
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void SetValueAsInt(const FName& KeyName, int32 IntValue);
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void SetValueAsFloat(const FName& KeyName, float FloatValue);
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void SetValueAsBool(const FName& KeyName, bool BoolValue);
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void SetValueAsString(const FName& KeyName, FString StringValue);
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void SetValueAsName(const FName& KeyName, FName NameValue);
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void SetValueAsVector(const FName& KeyName, FVector VectorValue);
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void SetValueAsRotator(const FName& KeyName, FRotator RotatorValue);

	// A vector key holding a location (not the unset value).
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	bool IsVectorValueSet(const FName& KeyName) const;

	// Back to the key type's unset value (observers hear it when that is a change).
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void ClearValue(const FName& KeyName);
	void ClearValue(FBlackboard::FKey KeyID);

	// Typed access by id; the unset value, or false, when the key is not of type T.
	template <class T>
	typename T::FDataType GetValue(FBlackboard::FKey KeyID) const;
	template <class T>
	bool SetValue(FBlackboard::FKey KeyID, typename T::FDataType Value);

	// The bytes of a key's value, for its key type's tests; null for a key that does not exist.
	const uint8* GetKeyRawData(FBlackboard::FKey KeyID) const;
	UBlackboardKeyType* GetKeyTypeObject(FBlackboard::FKey KeyID) const;
	// Compares the values of two keys, both of type KeyType (else NotEqual).
	EBlackboardCompare::Type CompareKeyValues(TSubclassOf<UBlackboardKeyType> KeyType, FBlackboard::FKey KeyA, FBlackboard::FKey KeyB) const;
	FString DescribeKeyValue(FBlackboard::FKey KeyID) const;

	// Observers of one key; the handle names this registration (a new one every time).
	FDelegateHandle RegisterObserver(FBlackboard::FKey KeyID, const UObject* NotifyOwner, FOnBlackboardChangeNotification ObserverDelegate);
	void UnregisterObserver(FBlackboard::FKey KeyID, FDelegateHandle ObserverHandle);
	void UnregisterObserversFrom(const UObject* NotifyOwner);

	// The logic (a behaviour tree) running on these values, or null.
	UBrainComponent* GetBrainComponent() const { return BrainComp; }
	void CacheBrainComponent(UBrainComponent& BrainComponent) { BrainComp = &BrainComponent; }

protected:
	UPROPERTY(Transient)
	UBlackboardData* BlackboardAsset = nullptr;

	UPROPERTY(Transient)
	UBrainComponent* BrainComp = nullptr;

private:
	struct FKeyValue
	{
		UBlackboardKeyType* KeyType = nullptr;
		uint32 Offset = 0;
	};
	struct FObserver
	{
		FBlackboard::FKey KeyID = FBlackboard::InvalidKey;
		const UObject* Owner = nullptr;
		FOnBlackboardChangeNotification Delegate;
		FDelegateHandle Handle;
		bool bRemoved = false;
	};

	// The key's type object when it exists and is of class KeyClass (warning once otherwise).
	UBlackboardKeyType* FindKeyOfType(FBlackboard::FKey KeyID, const UClass* KeyClass) const;
	uint8* GetKeyRawDataMutable(FBlackboard::FKey KeyID) { return IsValidKey(KeyID) ? ValueMemory.GetData() + Keys[KeyID].Offset : nullptr; }
	void WarnOnce(FBlackboard::FKey KeyID, const TCHAR* What) const;
	void NotifyObservers(FBlackboard::FKey KeyID);
	void RemoveFinishedObservers();
	void FreeValues();

	TArray<FKeyValue> Keys;
	TArray<uint8> ValueMemory;
	TArray<FObserver> Observers;
	// Registered while observers were being told; they join once the telling is over.
	TArray<FObserver> ObserversAddedDuringNotify;
	int32 NotifyDepth = 0;
	// One bit per key id (the last for names no key has) once a misuse was logged.
	mutable uint64 WarnedKeys[4] = {};
};

template <class T>
typename T::FDataType UBlackboardComponent::GetValue(FBlackboard::FKey KeyID) const
{
	const T* KeyOb = static_cast<const T*>(FindKeyOfType(KeyID, T::StaticClass()));
	if (KeyOb == nullptr)
	{
		return T::InvalidValue;
	}
	return T::GetValue(KeyOb, GetKeyRawData(KeyID));
}

template <class T>
bool UBlackboardComponent::SetValue(FBlackboard::FKey KeyID, typename T::FDataType Value)
{
	T* KeyOb = static_cast<T*>(FindKeyOfType(KeyID, T::StaticClass()));
	if (KeyOb == nullptr)
	{
		return false;
	}
	if (T::SetValue(KeyOb, GetKeyRawDataMutable(KeyID), Value))
	{
		NotifyObservers(KeyID);
	}
	return true;
}
