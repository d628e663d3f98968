#pragma once

#include "CoreTypes.h"

#include <memory>
#include <type_traits>

class FName;
class FText;
class FString;
class UObject;
struct FGuid;
class FCustomVersionContainer;

// Base of every archive. Primitives are stored little endian; derived archives override
// Serialize (the byte sink/source) and, where they need to, the object and name operators.
class CORE_API FArchive
{
public:
	FArchive() = default;
	FArchive(const FArchive&) = default;
	FArchive& operator=(const FArchive&) = default;
	virtual ~FArchive() = default;

	virtual void Serialize(void* V, int64 Length) {}
	virtual int64 Tell() { return INDEX_NONE; }
	virtual int64 TotalSize() { return INDEX_NONE; }
	virtual void Seek(int64 InPos) {}
	virtual void Flush() {}
	virtual bool Close() { return !ArIsError; }
	// A name for messages about this archive.
	virtual FString GetArchiveName() const;
	bool AtEnd();

	// Writes or reads Length bytes of a primitive, swapping them when the archive asks for it.
	// Inline: every number read or written goes through it.
	void ByteOrderSerialize(void* V, int32 Length)
	{
		if (ArForceByteSwapping)
		{
			ByteSwapSerialize(V, Length);
			return;
		}
		Serialize(V, Length);
	}
	// The swapping half of ByteOrderSerialize.
	void ByteSwapSerialize(void* V, int32 Length);

	// 7 bits a byte, lowest group first; the high bit says another byte follows.
	void SerializeIntPacked(uint32& Value);

	virtual FArchive& operator<<(FName& Value);
	virtual FArchive& operator<<(FText& Value);
	virtual FArchive& operator<<(UObject*& Value);

	bool IsLoading() const { return ArIsLoading; }
	bool IsSaving() const { return ArIsSaving; }
	bool IsPersistent() const { return ArIsPersistent; }
	bool IsError() const { return ArIsError; }
	bool IsCriticalError() const { return ArIsCriticalError; }
	bool IsNetArchive() const { return ArIsNetArchive; }
	// Save-game archives store only properties flagged SaveGame.
	bool IsSaveGame() const { return ArIsSaveGame; }
	bool IsByteSwapping() const { return ArForceByteSwapping; }
	// A saving archive that keeps no bytes, only the objects a save names: what it is handed
	// besides objects may be left out (the property tags of a tagged save, say).
	bool IsObjectReferenceCollector() const { return ArIsObjectReferenceCollector; }
	bool GetError() const { return ArIsError; }

	void SetIsLoading(bool bLoading) { ArIsLoading = bLoading; }
	void SetIsSaving(bool bSaving) { ArIsSaving = bSaving; }
	void SetIsPersistent(bool bPersistent) { ArIsPersistent = bPersistent; }
	void SetIsNetArchive(bool bNet) { ArIsNetArchive = bNet; }
	void SetIsSaveGame(bool bSaveGame) { ArIsSaveGame = bSaveGame; }
	void SetByteSwapping(bool bSwap) { ArForceByteSwapping = bSwap; }
	void SetIsObjectReferenceCollector(bool bCollector) { ArIsObjectReferenceCollector = bCollector; }
	void SetError() { ArIsError = true; }
	void SetCriticalError() { ArIsError = true; ArIsCriticalError = true; }
	void ClearError() { ArIsError = false; ArIsCriticalError = false; }

	// True when a load of Count items of at least MinBytesEach bytes fits in what is left to
	// read. Archives that do not know their size accept any count.
	bool CanHoldItems(int64 Count, int64 MinBytesEach);

	// The most bytes a loaded byte array may claim; a longer one fails the archive and reads
	// nothing. 0 (the default) sets no limit beyond what is left to read.
	int64 GetMaxSerializeSize() const { return ArMaxSerializeSize; }
	void SetMaxSerializeSize(int64 MaxSize) { ArMaxSerializeSize = MaxSize; }

	// Custom versions (Serialization/CustomVersion.h). Saving: UsingCustomVersion records the
	// registered latest version of Key. CustomVer is the recorded version, -1 when none.
	void UsingCustomVersion(const FGuid& Key);
	int32 CustomVer(const FGuid& Key) const;
	void SetCustomVersion(const FGuid& Key, int32 Version, FName FriendlyName);
	const FCustomVersionContainer& GetCustomVersions() const;
	void SetCustomVersions(const FCustomVersionContainer& NewVersions);

	bool ArIsLoading = false;
	bool ArIsSaving = false;
	bool ArIsPersistent = false;
	bool ArIsError = false;
	bool ArIsCriticalError = false;
	bool ArIsNetArchive = false;
	bool ArIsSaveGame = false;
	bool ArForceByteSwapping = false;
	bool ArIsObjectReferenceCollector = false;
	int64 ArMaxSerializeSize = 0;
	std::shared_ptr<FCustomVersionContainer> CustomVersionContainer;

	friend FArchive& operator<<(FArchive& Ar, ANSICHAR& Value) { Ar.Serialize(&Value, 1); return Ar; }
	friend FArchive& operator<<(FArchive& Ar, int8& Value) { Ar.Serialize(&Value, 1); return Ar; }
	friend FArchive& operator<<(FArchive& Ar, uint8& Value) { Ar.Serialize(&Value, 1); return Ar; }
	friend FArchive& operator<<(FArchive& Ar, int16& Value) { Ar.ByteOrderSerialize(&Value, 2); return Ar; }
	friend FArchive& operator<<(FArchive& Ar, uint16& Value) { Ar.ByteOrderSerialize(&Value, 2); return Ar; }
	friend FArchive& operator<<(FArchive& Ar, int32& Value) { Ar.ByteOrderSerialize(&Value, 4); return Ar; }
	friend FArchive& operator<<(FArchive& Ar, uint32& Value) { Ar.ByteOrderSerialize(&Value, 4); return Ar; }
	friend FArchive& operator<<(FArchive& Ar, int64& Value) { Ar.ByteOrderSerialize(&Value, 8); return Ar; }
	friend FArchive& operator<<(FArchive& Ar, uint64& Value) { Ar.ByteOrderSerialize(&Value, 8); return Ar; }
	friend FArchive& operator<<(FArchive& Ar, float& Value) { Ar.ByteOrderSerialize(&Value, 4); return Ar; }
	friend FArchive& operator<<(FArchive& Ar, double& Value) { Ar.ByteOrderSerialize(&Value, 8); return Ar; }
	friend FArchive& operator<<(FArchive& Ar, char16_t& Value) { Ar.ByteOrderSerialize(&Value, 2); return Ar; }

	template <typename EnumType>
		requires(std::is_enum_v<EnumType> && !std::is_convertible_v<EnumType, int>)
	friend FArchive& operator<<(FArchive& Ar, EnumType& Value)
	{
		return Ar << reinterpret_cast<std::underlying_type_t<EnumType>&>(Value);
	}

	// bool travels as a 32-bit 0 or 1; anything else read back marks the archive as failed.
	friend CORE_API FArchive& operator<<(FArchive& Ar, bool& Value);
};

// Smallest number of bytes one element of T takes in an archive; bounds counts read back.
template <typename T>
struct TArchiveMinSize
{
	static constexpr int64 Value = 1;
};
template <typename T>
	requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
struct TArchiveMinSize<T>
{
	static constexpr int64 Value = std::is_same_v<T, bool> ? 4 : int64(sizeof(T));
};
