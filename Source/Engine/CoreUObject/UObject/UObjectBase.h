#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UObject;
class UPackage;

// Identity of every object: class, name, outer, flags and its slot in the object table.
// Constructed only through NewObject (which pushes the FObjectInitializer these fields come from).
class COREUOBJECT_API UObjectBase
{
	friend class FUObjectArray;
	friend struct FUObjectCreation;

public:
	UObjectBase(const UObjectBase&) = delete;
	UObjectBase& operator=(const UObjectBase&) = delete;
	virtual ~UObjectBase();

	UClass* GetClass() const { return ClassPrivate; }
	UObject* GetOuter() const { return OuterPrivate; }
	FName GetFName() const { return NamePrivate; }
	EObjectFlags GetFlags() const { return ObjectFlags; }
	void SetFlags(EObjectFlags NewFlags) { ObjectFlags |= NewFlags; }
	void ClearFlags(EObjectFlags FlagsToClear) { ObjectFlags &= ~FlagsToClear; }
	bool HasAnyFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) != 0; }
	bool HasAllFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) == FlagsToCheck; }
	int32 GetUniqueID() const { return InternalIndex; }
	int32 GetInternalIndex() const { return InternalIndex; }

	// Checks the object is still in the table with the identity it was created with.
	bool IsValidLowLevel() const;
	bool IsValidLowLevelFast(bool bRecursive = true) const;

protected:
	// Takes class, name, outer and flags from the FObjectInitializer that NewObject pushed.
	UObjectBase();

public:
	// For the reflection objects the registry creates itself.
	enum EInternalConstruct
	{
		InternalConstruct
	};

protected:
	explicit UObjectBase(EInternalConstruct);

	// Moves the object to another outer and/or name (keeps the name table in step).
	void LowLevelRename(FName NewName, UObject* NewOuter);

private:
	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
};
