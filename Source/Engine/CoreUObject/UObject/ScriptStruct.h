#pragma once

#include "CoreMinimal.h"
#include "UObject/Struct.h"
#include "UObject/StructOpsTypeTraits.h"

class FOutputDevice;
class UPackageMap;

// C++ operations of a reflected struct type; the optional ones are null when the type has none.
struct FCppStructOps
{
	int32 Size = 0;
	int32 Alignment = 1;
	// The type's whole state is its bytes (std::is_trivially_copyable): nothing it owns lives elsewhere.
	bool bTriviallyCopyable = false;
	void (*Construct)(void* Dest) = nullptr;
	void (*Destruct)(void* Dest) = nullptr;
	void (*Copy)(void* Dest, const void* Src) = nullptr;
	bool (*Identical)(const void* A, const void* B) = nullptr;
	uint32 (*Hash)(const void* Value) = nullptr;
	void (*Serialize)(FArchive& Ar, void* Value) = nullptr;
	// Own text form (ExportTextItem/ImportTextItem members), e.g. soft paths as plain paths. An
	// ImportTextItem that returns false with Buffer null refuses the value outright.
	bool (*ExportTextItem)(FString& ValueStr, const void* Value, const void* Defaults, UObject* Parent, int32 PortFlags) = nullptr;
	bool (*ImportTextItem)(const TCHAR*& Buffer, void* Value, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText) = nullptr;
	// Own network form (TStructOpsTypeTraits<T>::WithNetSerializer, StructOpsTypeTraits.h): false
	// on malformed bytes; bOutSuccess cleared for a well-formed value that is not accepted.
	bool (*NetSerialize)(FArchive& Ar, UPackageMap* Map, bool& bOutSuccess, void* Value) = nullptr;
};

// A USTRUCT (or an engine value type registered by hand, such as FVector).
class COREUOBJECT_API UScriptStruct : public UStruct
{
public:
	using Super = UStruct;
	using ThisClass = UScriptStruct;
	static UClass* StaticClass();

	explicit UScriptStruct(EInternalConstruct);

	const FCppStructOps* GetCppStructOps() const { return CppStructOps; }
	void SetCppStructOps(const FCppStructOps* Ops) { CppStructOps = Ops; }
	bool HasNativeIdentical() const { return CppStructOps && CppStructOps->Identical; }
	bool HasNativeSerializer() const { return CppStructOps && CppStructOps->Serialize; }
	bool HasNetSerializer() const { return CppStructOps && CppStructOps->NetSerialize; }

	virtual void InitializeStruct(void* Dest, int32 ArrayDim = 1) const override;
	virtual void DestroyStruct(void* Dest, int32 ArrayDim = 1) const override;
	void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;
	void ClearScriptStruct(void* Dest, int32 ArrayDim = 1) const;
	bool CompareScriptStruct(const void* A, const void* B, uint32 PortFlags = 0) const;
	uint32 GetStructTypeHash(const void* Src) const;
	// Native serializer when the type has one, else its properties tagged by name.
	void SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const;

	// "(X=1.000000,Y=2.000000)": every property by name.
	void ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope) const;
	// Reads the form above; properties not named keep their value. Null on malformed text.
	const TCHAR* ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText, const FString& StructName, bool bAllowNativeOverride = true) const;

	FString GetStructCPPName() const;

	void (*StructLinkFunction)(UScriptStruct*) = nullptr;

protected:
	virtual void CallLinkFunction() override
	{
		if (StructLinkFunction)
		{
			StructLinkFunction(this);
		}
	}

private:
	const FCppStructOps* CppStructOps = nullptr;
};

template <typename T>
UScriptStruct* StaticStruct();

// The reflected struct of a type: its StaticStruct(), or the one registered for an engine type.
template <typename T>
struct TBaseStructure
{
	static UScriptStruct* Get() { return StaticStruct<T>(); }
};
