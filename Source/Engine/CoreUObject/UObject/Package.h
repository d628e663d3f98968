#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

// The outermost object of a path: "/Script/Module" for native types, "/Engine/Transient", ...
class COREUOBJECT_API UPackage : public UObject
{
public:
	using Super = UObject;
	using ThisClass = UPackage;
	static UClass* StaticClass();

	UPackage() = default;
	explicit UPackage(EInternalConstruct);

	bool IsDirty() const { return false; }
	void SetDirtyFlag(bool bIsDirty) {}
	bool MarkPackageDirty() { return false; }
};
