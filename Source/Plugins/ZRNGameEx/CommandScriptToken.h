#pragma once

#include "CoreMinimal.h"

#include <cstring>

class UClass;
class UObject;

/*
 * One cell of a compiled command script: 16 untyped bytes. Nothing in the cell tells what it
 * holds; the opcode before it decides how it is read. Integers, bools and floats sit in the first
 * bytes, names, vectors, four-vectors and quaternions as their floats, object and class pointers
 * in the first 8 bytes. Unused bytes are zero, so equal values give equal cells.
 */
struct ZRNGAMEEX_API FCommandScriptToken
{
	FCommandScriptToken() { std::memset(Bytes, 0, sizeof(Bytes)); }
	explicit FCommandScriptToken(int32 Value);
	explicit FCommandScriptToken(bool Value);
	explicit FCommandScriptToken(float Value);
	explicit FCommandScriptToken(FName Value);
	explicit FCommandScriptToken(const FVector& Value);
	explicit FCommandScriptToken(const FVector4& Value);
	explicit FCommandScriptToken(const FQuat& Value);
	// Objects and classes are written through the script (AddObjectToken, AddClassToken), which
	// keeps them listed with the compiled program.
	static FCommandScriptToken FromPointer(const void* Pointer);

	// The readers are inline: the interpreter reads every operand through one.
	int32 ToInt() const { return Read<int32>(); }
	bool ToBool() const { return Bytes[0] != 0; }
	float ToFloat() const { return Read<float>(); }
	FName ToName() const;
	FVector ToVector() const
	{
		const FVector4 Value = ToVector4();
		return FVector(Value.X, Value.Y, Value.Z);
	}
	FVector4 ToVector4() const
	{
		float Floats[4];
		std::memcpy(Floats, Bytes, sizeof(Floats));
		return FVector4(Floats[0], Floats[1], Floats[2], Floats[3]);
	}
	FQuat ToQuat() const
	{
		const FVector4 Value = ToVector4();
		return FQuat(Value.X, Value.Y, Value.Z, Value.W);
	}
	UObject* ToObject() const { return static_cast<UObject*>(Read<void*>()); }
	UClass* ToClass() const { return static_cast<UClass*>(Read<void*>()); }

	bool operator==(const FCommandScriptToken& Other) const { return std::memcmp(Bytes, Other.Bytes, sizeof(Bytes)) == 0; }

	alignas(16) uint8 Bytes[16];

private:
	template <typename T>
	T Read() const
	{
		static_assert(sizeof(T) <= sizeof(Bytes), "a value fits one cell");
		T Value;
		std::memcpy(&Value, Bytes, sizeof(T));
		return Value;
	}
};
static_assert(sizeof(FCommandScriptToken) == 16, "a token is one 16-byte cell");
