/*
 * Packs typed values into 16-byte cells by copying their bytes, and reads names back. Each
 * constructor first delegates to the default one, which zeroes the cell, so the bytes a short
 * value leaves untouched still compare equal.
 */
#include "CommandScriptToken.h"

namespace
{
	template <typename T>
	void WriteCell(uint8 (&Bytes)[16], const T& Value)
	{
		static_assert(sizeof(T) <= 16, "a value fits one cell");
		std::memcpy(Bytes, &Value, sizeof(T));
	}

	template <typename T>
	T ReadCell(const uint8 (&Bytes)[16])
	{
		T Value;
		std::memcpy(&Value, Bytes, sizeof(T));
		return Value;
	}

	// Writes four floats whatever the precision of the engine's vector types; ToVector4 reads the
	// same layout.
	void WriteFloats(uint8 (&Bytes)[16], float A, float B, float C, float D)
	{
		const float Floats[4] = {A, B, C, D};
		std::memcpy(Bytes, Floats, sizeof(Floats));
	}
}

FCommandScriptToken::FCommandScriptToken(int32 Value) : FCommandScriptToken() { WriteCell(Bytes, Value); }
// Writes exactly 1 or 0 into the byte ToBool tests, so two true cells are equal.
FCommandScriptToken::FCommandScriptToken(bool Value) : FCommandScriptToken() { Bytes[0] = Value ? 1 : 0; }
FCommandScriptToken::FCommandScriptToken(float Value) : FCommandScriptToken() { WriteCell(Bytes, Value); }
FCommandScriptToken::FCommandScriptToken(FName Value) : FCommandScriptToken() { WriteCell(Bytes, Value); }
FCommandScriptToken::FCommandScriptToken(const FVector& Value) : FCommandScriptToken() { WriteFloats(Bytes, Value.X, Value.Y, Value.Z, 0.f); }
FCommandScriptToken::FCommandScriptToken(const FVector4& Value) : FCommandScriptToken() { WriteFloats(Bytes, Value.X, Value.Y, Value.Z, Value.W); }
FCommandScriptToken::FCommandScriptToken(const FQuat& Value) : FCommandScriptToken() { WriteFloats(Bytes, Value.X, Value.Y, Value.Z, Value.W); }

FCommandScriptToken FCommandScriptToken::FromPointer(const void* Pointer)
{
	FCommandScriptToken Token;
	// Copies the address, not the object, and keeps nothing alive by itself.
	WriteCell(Token.Bytes, Pointer);
	return Token;
}

FName FCommandScriptToken::ToName() const { return ReadCell<FName>(Bytes); }
