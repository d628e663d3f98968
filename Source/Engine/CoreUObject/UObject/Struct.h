#pragma once

#include "CoreMinimal.h"
#include "UObject/UField.h"

#include <atomic>

class FProperty;
class FArchive;

// A reflected layout: properties in declaration order, inherited ones first.
class COREUOBJECT_API UStruct : public UField
{
public:
	using Super = UField;
	using ThisClass = UStruct;
	static UClass* StaticClass();

	explicit UStruct(EInternalConstruct);
	virtual ~UStruct() override;

	UStruct* GetSuperStruct() const { return SuperStruct; }
	// Set as the struct is made, before any struct names it as its own super (the registry makes
	// supers first), so its chain of supers is known from then on; linking makes it again.
	void SetSuperStruct(UStruct* NewSuper);
	// Inline and in constant time: casts and component look-ups ask it many times a frame. A
	// struct at depth N is a child of SomeBase when its chain holds SomeBase at SomeBase's depth.
	bool IsChildOf(const UStruct* SomeBase) const
	{
		return SomeBase != nullptr && SomeBase->InheritanceDepth < InheritanceChain.Num() && InheritanceChain.GetData()[SomeBase->InheritanceDepth] == SomeBase;
	}
	template <typename T>
	bool IsChildOf() const
	{
		return IsChildOf(T::StaticClass());
	}

	int32 GetPropertiesSize() const { return PropertiesSize; }
	int32 GetStructureSize() const;
	int32 GetMinAlignment() const { return MinAlignment; }
	void SetPropertiesSize(int32 Size, int32 Alignment);

	// Own properties, then the full list (super's first); both in declaration order.
	const TArray<FProperty*>& GetOwnProperties() const;
	const TArray<FProperty*>& GetProperties() const;
	// The properties of GetProperties that may hold object references, for the garbage
	// collector; made again after any struct gained or linked properties.
	const TArray<FProperty*>& GetReferenceProperties() const;
	FProperty* FindPropertyByName(FName InName) const;
	void AddCppProperty(FProperty* Property);

	// Generic value operations over every property.
	virtual void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	virtual void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;
	// Name-tagged: each property writes its name, kind and byte size, so loads skip what no
	// longer matches. Properties equal to Defaults (when given) are left out.
	void SerializeTaggedProperties(FArchive& Ar, uint8* Data, const UStruct* DefaultsStruct = nullptr, const uint8* Defaults = nullptr) const;
	// Every property in order, untagged.
	void SerializeBin(FArchive& Ar, void* Data) const;

	// The chain of supers and what a type inherits from them (a class's flags, config name and
	// interfaces): cheap, so the registry's link phase does it for every type it registers.
	void LinkHierarchy();
	// Builds the properties (and a class's functions) once, with its supers' first: at the first
	// query of them or the first object of the class, on any thread (one at a time), since a
	// start-up registers well over a thousand types and uses a fraction.
	void StaticLink();
	bool IsLinked() const { return bLinked.load(std::memory_order_acquire); }

protected:
	// What every query of the linked lists does first: runs the registry's link phase when
	// registrations wait for it, then links this struct if it is not yet.
	void LinkBeforeQuery() const;
	// Runs the generated builder that adds the properties (and functions) of this type.
	virtual void CallLinkFunction() {}
	virtual void LinkHierarchyInternal() {}
	virtual void LinkInternal();

private:
	void LoadTaggedProperties(FArchive& Ar, uint8* Data) const;
	// A loaded tag's property: found by comparing the tag's text with each property's name the
	// way names compare (ignoring case), starting after the previous tag's, as tags are written
	// in declaration order; INDEX_NONE when no property has that name.
	int32 FindTaggedProperty(const FString& TagName, int32 StartIndex) const;
	void BuildTagTexts() const;

	// The supers from the root down, this struct last (at InheritanceDepth).
	void BuildInheritanceChain();
	bool IsInheritanceChainOf(const UStruct* Super) const;

	UStruct* SuperStruct = nullptr;
	TArray<const UStruct*> InheritanceChain;
	int32 InheritanceDepth = 0;
	TArray<FProperty*> OwnProperties;
	TArray<FProperty*> AllProperties;
	// The first property of each name in AllProperties, made as they are: content and spawn
	// arguments look properties up by name in classes of hundreds.
	TMap<FName, FProperty*> PropertiesByName;
	mutable TArray<FProperty*> ReferenceProperties;
	mutable uint32 ReferencePropertiesGeneration = 0;
	// Per property of GetProperties: its name and kind as a tag stores them, and the index of the
	// first property of the same name (the one a name look-up finds). Made again after any struct
	// gained or linked properties; kept so a load neither looks names up nor formats them.
	mutable TArray<FString> TagNames;
	mutable TArray<FString> TagTypes;
	mutable TArray<int32> TagFirstOfName;
	mutable uint32 TagTextsGeneration = 0;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
	// Set last, with a release, so another thread that reads it set sees the lists complete.
	std::atomic<bool> bLinked = false;
	bool bLinking = false;
	bool bHierarchyLinked = false;
};
