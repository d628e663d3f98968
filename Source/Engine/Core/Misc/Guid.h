#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/TypeHash.h"

class FArchive;

enum class EGuidFormats
{
	/** "00000000000000000000000000000000" */
	Digits,
	/** "00000000-0000-0000-0000-000000000000" */
	DigitsWithHyphens,
	/** "{00000000-0000-0000-0000-000000000000}" */
	DigitsWithHyphensInBraces,
	/** "(00000000-0000-0000-0000-000000000000)" */
	DigitsWithHyphensInParentheses,
	/** "{0x00000000,0x0000,0x0000,{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}" */
	HexValuesInBraces,
	/** "00000000-00000000-00000000-00000000" */
	UniqueObjectGuid,
	/** "kW_WsfZEYgkbw722Wzy1BA": the sixteen bytes (A to D, each little endian) in URL-safe base64
	 * without padding; letter case matters. */
	Short,
};

/** A 128-bit identifier held as four 32-bit words; all zero is the invalid GUID. */
struct CORE_API FGuid
{
	uint32 A = 0;
	uint32 B = 0;
	uint32 C = 0;
	uint32 D = 0;

	constexpr FGuid() = default;
	constexpr FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD) : A(InA), B(InB), C(InC), D(InD) {}

	/** A fresh random GUID, never the invalid one. */
	static FGuid NewGuid();
	/** Accepts any of the formats of EGuidFormats. */
	static bool Parse(const FString& GuidString, FGuid& OutGuid);
	static bool ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid);

	bool IsValid() const { return (A | B | C | D) != 0; }
	void Invalidate() { A = B = C = D = 0; }
	FString ToString(EGuidFormats Format = EGuidFormats::Digits) const;

	uint32& operator[](int32 Index) { return Index == 0 ? A : (Index == 1 ? B : (Index == 2 ? C : D)); }
	uint32 operator[](int32 Index) const { return Index == 0 ? A : (Index == 1 ? B : (Index == 2 ? C : D)); }
	bool operator==(const FGuid& Other) const { return A == Other.A && B == Other.B && C == Other.C && D == Other.D; }
	bool operator!=(const FGuid& Other) const { return !(*this == Other); }
	bool operator<(const FGuid& Other) const;

	friend CORE_API FArchive& operator<<(FArchive& Ar, FGuid& G);
};

inline uint32 GetTypeHash(const FGuid& Guid)
{
	return HashCombine(HashCombine(Guid.A, Guid.B), HashCombine(Guid.C, Guid.D));
}

inline FString LexToString(const FGuid& Guid)
{
	return Guid.ToString();
}
