/*
 * Composes, inverts, blends and converts transforms held as a rotation quaternion, a translation
 * and a scale. A point is scaled first, then rotated, then translated, and A * B applies A before
 * B. Composition works directly on the parts, four floats at a time with SSE, unless a scale is
 * negative, when it goes through matrices. The inverse operations share GetSafeScaleReciprocal, so
 * an axis with zero scale collapses to zero. The text readers build their result aside and store
 * it only once the whole input has parsed.
 */
#include "Math/Transform.h"

#include "Containers/Map.h"
#include "Math/Matrix.h"
#include "Misc/Parse.h"
#include "Serialization/Archive.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

const FTransform FTransform::Identity;

namespace
{
	// Blend weights this close to 0 or 1 snap to the end transform.
	constexpr float BlendSnapThreshold = 0.00001f;

	const TCHAR* SkipTransformTextSpace(const TCHAR* Text)
	{
		while (*Text == TEXT(' ') || *Text == TEXT('\t'))
		{
			++Text;
		}
		return Text;
	}

	// Reads "Key =" and returns the start of the value, so "Pitch = 45" gives the key Pitch and a
	// pointer to 45. Null means an empty key or no equals sign; OutKey is overwritten either way.
	const TCHAR* ReadTransformTextKey(const TCHAR* Text, FString& OutKey)
	{
		Text = SkipTransformTextSpace(Text);
		const TCHAR* Start = Text;
		while (FChar::IsAlnum(*Text) || *Text == TEXT('_'))
		{
			++Text;
		}
		OutKey = FString(Text - Start, Start);
		Text = SkipTransformTextSpace(Text);
		return (!OutKey.IsEmpty() && *Text == TEXT('=')) ? SkipTransformTextSpace(Text + 1) : nullptr;
	}

	// "(Key=Number,...)" into OutValues; null when malformed.
	const TCHAR* ReadTransformTextNumbers(const TCHAR* Text, TMap<FString, float>& OutValues)
	{
		Text = SkipTransformTextSpace(Text);
		// The step past the character is harmless at the end of the text, since the function
		// returns before reading again.
		if (*Text++ != TEXT('('))
		{
			return nullptr;
		}
		while (true)
		{
			Text = SkipTransformTextSpace(Text);
			// Testing for the end at the top of the loop accepts both "()" and a comma before the
			// closing bracket.
			if (*Text == TEXT(')'))
			{
				return Text + 1;
			}
			FString Key;
			Text = ReadTransformTextKey(Text, Key);
			if (!Text)
			{
				return nullptr;
			}
			TCHAR* End = nullptr;
			const double Value = FCString::Strtod(Text, &End);
			// Strtod leaves End at the start when it finds no number.
			if (End == Text)
			{
				return nullptr;
			}
			// A repeated key replaces the earlier value, so the last one wins.
			OutValues.Add(Key, (float)Value);
			Text = SkipTransformTextSpace(End);
			if (*Text == TEXT(','))
			{
				++Text;
			}
			else if (*Text != TEXT(')'))
			{
				return nullptr;
			}
		}
	}

	float TransformTextValue(const TMap<FString, float>& Values, const TCHAR* Key, float Default)
	{
		const float* Found = Values.Find(Key);
		return Found ? *Found : Default;
	}
}

FTransform::FTransform(const FMatrix& InMatrix)
{
	FMatrix M = InMatrix;
	Scale3D = M.GetScaleVector();
	// A mirrored matrix keeps its handedness in a negative X scale.
	if (M.Determinant() < 0.f)
	{
		// Which axis was mirrored cannot be told from the matrix, so X stands for all: a scale of
		// (2, -1, 1) comes back as (-2, 1, 1), with a rotation that makes up the difference.
		Scale3D.X = -Scale3D.X;
		M.SetAxis(0, -M.GetScaledAxis(EAxis::X));
	}
	Rotation = FQuat(M);
	Rotation.Normalize();
	Translation = InMatrix.GetOrigin();
}

#if defined(__SSE__)
namespace TransformSimd
{
	// Four lanes at a time, every lane the very operation (operands in the same order) the
	// quaternion and vector operators do one at a time: the results are the same to the bit,
	// signed zeros and NaNs included. The fourth lane of a vector is 0 and never read back.
	inline __m128 LoadVector(const FVector& V) { return _mm_set_ps(0.f, V.Z, V.Y, V.X); }
	// _mm_set_ps takes the highest lane first, so X lands in lane 0.
	inline __m128 LoadQuat(const FQuat& Q) { return _mm_set_ps(Q.W, Q.Z, Q.Y, Q.X); }

	inline void StoreVector(__m128 V, FVector& Out)
	{
		// _mm_store_ps requires a 16-byte aligned address.
		alignas(16) float Lanes[4];
		_mm_store_ps(Lanes, V);
		Out = FVector(Lanes[0], Lanes[1], Lanes[2]);
	}

	inline void StoreQuat(__m128 Q, FQuat& Out)
	{
		alignas(16) float Lanes[4];
		_mm_store_ps(Lanes, Q);
		Out = FQuat(Lanes[0], Lanes[1], Lanes[2], Lanes[3]);
	}

	// The lane is a template argument because the shuffle mask must be a compile-time constant.
	template <int Lane>
	inline __m128 Splat(__m128 V) { return _mm_shuffle_ps(V, V, _MM_SHUFFLE(Lane, Lane, Lane, Lane)); }

	// FVector::operator^: (Y * B.Z - Z * B.Y, Z * B.X - X * B.Z, X * B.Y - Y * B.X).
	inline __m128 Cross(__m128 A, __m128 B)
	{
		// The mask lists lanes from highest to lowest, so this one yields Y, Z, X and leaves lane
		// 3 in place.
		const __m128 AYzx = _mm_shuffle_ps(A, A, _MM_SHUFFLE(3, 0, 2, 1));
		const __m128 AZxy = _mm_shuffle_ps(A, A, _MM_SHUFFLE(3, 1, 0, 2));
		const __m128 BYzx = _mm_shuffle_ps(B, B, _MM_SHUFFLE(3, 0, 2, 1));
		const __m128 BZxy = _mm_shuffle_ps(B, B, _MM_SHUFFLE(3, 1, 0, 2));
		return _mm_sub_ps(_mm_mul_ps(AYzx, BZxy), _mm_mul_ps(AZxy, BYzx));
	}

	// FQuat::operator* (A * B), summed left to right as written there:
	//   X = W*B.X + X*B.W + Y*B.Z - Z*B.Y    Y = W*B.Y - X*B.Z + Y*B.W + Z*B.X
	//   Z = W*B.Z + X*B.Y - Y*B.X + Z*B.W    W = W*B.W - X*B.X - Y*B.Y - Z*B.Z
	// A sum and a difference are both taken and each lane keeps the one it has (a - b is not
	// a + -b for a NaN's sign).
	inline __m128 QuatProduct(__m128 A, __m128 B)
	{
		const __m128 T1 = _mm_mul_ps(Splat<3>(A), B);
		// B reversed is (W, Z, Y, X), the factors of A.X in the four sums, whose signs are +, -,
		// +, -.
		const __m128 T2 = _mm_mul_ps(Splat<0>(A), _mm_shuffle_ps(B, B, _MM_SHUFFLE(0, 1, 2, 3)));
		// A shuffle takes its two low lanes from the first operand and its two high ones from the
		// second, so the sums for X and Z come first, then the differences for Y and W. The next
		// shuffle restores X, Y, Z, W.
		__m128 Mixed = _mm_shuffle_ps(_mm_add_ps(T1, T2), _mm_sub_ps(T1, T2), _MM_SHUFFLE(3, 1, 2, 0));
		const __m128 S1 = _mm_shuffle_ps(Mixed, Mixed, _MM_SHUFFLE(3, 1, 2, 0));
		const __m128 T3 = _mm_mul_ps(Splat<1>(A), _mm_shuffle_ps(B, B, _MM_SHUFFLE(1, 0, 3, 2)));
		// Here the signs are +, +, -, -, which matches the shuffle's own split, so no reordering
		// is needed.
		const __m128 S2 = _mm_shuffle_ps(_mm_add_ps(S1, T3), _mm_sub_ps(S1, T3), _MM_SHUFFLE(3, 2, 1, 0));
		const __m128 T4 = _mm_mul_ps(Splat<2>(A), _mm_shuffle_ps(B, B, _MM_SHUFFLE(2, 3, 0, 1)));
		// The signs are -, +, +, -, so the lanes come out as Y, Z, X, W and the return puts them
		// back in order.
		Mixed = _mm_shuffle_ps(_mm_add_ps(S2, T4), _mm_sub_ps(S2, T4), _MM_SHUFFLE(3, 0, 2, 1));
		return _mm_shuffle_ps(Mixed, Mixed, _MM_SHUFFLE(3, 1, 0, 2));
	}

	// FQuat::RotateVector: T = (Q ^ V) * 2, then (V + T * W) + (Q ^ T).
	inline __m128 RotateVector(__m128 Q, __m128 V)
	{
		const __m128 T = _mm_mul_ps(Cross(Q, V), _mm_set1_ps(2.f));
		return _mm_add_ps(_mm_add_ps(V, _mm_mul_ps(T, Splat<3>(Q))), Cross(Q, T));
	}
}

// A pose's component-space pass composes one per bone, and every attached component one per
// move of its parent: the product is taken four floats at a time.
FTransform FTransform::operator*(const FTransform& Other) const
{
	// A mirrored operand cannot be composed as quaternion and scale: the product goes through
	// the scaled matrices and the sign of the wanted scale is put back on the result's axes.
	if (Scale3D.GetMin() < 0.f || Other.Scale3D.GetMin() < 0.f)
	{
		return MultiplyUsingMatrixWithScale(*this, Other);
	}
	// Rotation Other.R * R, scale S * Other.S, translation Other.R.RotateVector(Other.S * T) + Other.T.
	using namespace TransformSimd;
	const __m128 OtherRotation = LoadQuat(Other.Rotation);
	const __m128 OtherScale = LoadVector(Other.Scale3D);
	FTransform Result;
	StoreQuat(QuatProduct(OtherRotation, LoadQuat(Rotation)), Result.Rotation);
	StoreVector(_mm_mul_ps(LoadVector(Scale3D), OtherScale), Result.Scale3D);
	// Scale comes before rotation. With a translation of (1, 0, 0) and Other holding scale 2, yaw
	// 90 and translation (0, 0, 5), this is (2, 0, 0), which rotates to (0, 2, 0) and ends as (0,
	// 2, 5).
	const __m128 Scaled = _mm_mul_ps(OtherScale, LoadVector(Translation));
	StoreVector(_mm_add_ps(RotateVector(OtherRotation, Scaled), LoadVector(Other.Translation)), Result.Translation);
	return Result;
}
#else
// Without SSE: the same product through the scalar operators (the lanes above mirror them).
FTransform FTransform::operator*(const FTransform& Other) const
{
	// This test must match the one in the SSE version, or builds would disagree on mirrored
	// transforms.
	if (Scale3D.GetMin() < 0.f || Other.Scale3D.GetMin() < 0.f)
	{
		return MultiplyUsingMatrixWithScale(*this, Other);
	}
	FTransform Result;
	// Other stands on the left because a quaternion product applies its right operand first.
	Result.Rotation = Other.Rotation * Rotation;
	Result.Scale3D = Scale3D * Other.Scale3D;
	Result.Translation = Other.Rotation.RotateVector(Other.Scale3D * Translation) + Other.Translation;
	return Result;
}
#endif

FTransform FTransform::MultiplyUsingMatrixWithScale(const FTransform& A, const FTransform& B)
{
	const FVector DesiredScale = A.Scale3D * B.Scale3D;
	// Vectors are rows, so A on the left is applied first.
	FMatrix M = A.ToMatrixWithScale() * B.ToMatrixWithScale();
	M.RemoveScaling();
	const FVector SignedScale = DesiredScale.GetSignVector();
	// A quaternion cannot hold a mirror, so the sign is taken out of the axes and left in the
	// scale. With A scaled (-1, 1, 1) and B unscaled, the X row arrives negated and the factor -1
	// turns it back.
	M.SetAxis(0, M.GetScaledAxis(EAxis::X) * SignedScale.X);
	M.SetAxis(1, M.GetScaledAxis(EAxis::Y) * SignedScale.Y);
	M.SetAxis(2, M.GetScaledAxis(EAxis::Z) * SignedScale.Z);
	FTransform Result;
	Result.Rotation = FQuat(M);
	Result.Rotation.Normalize();
	Result.Scale3D = DesiredScale;
	Result.Translation = M.GetOrigin();
	return Result;
}

FVector FTransform::GetSafeScaleReciprocal(const FVector& InScale, float Tolerance)
{
	// Zero in place of infinity keeps later products finite: a scale of (2, 0, 4) gives (0.5, 0,
	// 0.25).
	auto Recip = [Tolerance](float S) { return FMath::Abs(S) <= Tolerance ? 0.f : 1.f / S; };
	return FVector(Recip(InScale.X), Recip(InScale.Y), Recip(InScale.Z));
}

bool FTransform::Equals(const FTransform& Other, float Tolerance) const
{
	return AreRotationsEqual(*this, Other, Tolerance) && AreTranslationsEqual(*this, Other, Tolerance) && AreScale3DsEqual(*this, Other, Tolerance);
}

bool FTransform::EqualsNoScale(const FTransform& Other, float Tolerance) const
{
	return AreRotationsEqual(*this, Other, Tolerance) && AreTranslationsEqual(*this, Other, Tolerance);
}

void FTransform::SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D)
{
	// The rotation is stored as given, without normalising.
	Rotation = InRotation;
	Translation = InTranslation;
	Scale3D = InScale3D;
}

FVector FTransform::GetScaledAxis(EAxis::Type InAxis) const
{
	switch (InAxis)
	{
	case EAxis::X: return TransformVector(FVector(1.f, 0.f, 0.f));
	case EAxis::Y: return TransformVector(FVector(0.f, 1.f, 0.f));
	case EAxis::Z: return TransformVector(FVector(0.f, 0.f, 1.f));
	default: return FVector::ZeroVector;
	}
}

FVector FTransform::GetUnitAxis(EAxis::Type InAxis) const
{
	// Unlike GetScaledAxis this leaves scale out, so a negative scale does not flip the axis.
	switch (InAxis)
	{
	case EAxis::X: return TransformVectorNoScale(FVector(1.f, 0.f, 0.f));
	case EAxis::Y: return TransformVectorNoScale(FVector(0.f, 1.f, 0.f));
	case EAxis::Z: return TransformVectorNoScale(FVector(0.f, 0.f, 1.f));
	default: return FVector::ZeroVector;
	}
}

FVector FTransform::InverseTransformPosition(const FVector& V) const
{
	// Undoes the steps in reverse order: translation, rotation, scale. With scale 2, yaw 90 and
	// translation (0, 0, 5), the point (0, 2, 5) goes to (0, 2, 0), (2, 0, 0) and then (1, 0, 0).
	return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D);
}

FVector FTransform::InverseTransformVector(const FVector& V) const
{
	return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D);
}

FTransform FTransform::Inverse() const
{
	const FQuat InvRotation = Rotation.Inverse();
	const FVector InvScale3D = GetSafeScaleReciprocal(Scale3D);
	// Chosen so that the result, which also scales and then rotates, carries Translation back to
	// the origin.
	const FVector InvTranslation = InvRotation.RotateVector(InvScale3D * -Translation);
	return FTransform(InvRotation, InvTranslation, InvScale3D);
}

FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
	// Inverse() only negates X, Y and Z, which inverts a rotation only at unit length.
	if (!Other.Rotation.IsNormalized())
	{
		return Identity;
	}
	const FVector SafeRecipScale3D = GetSafeScaleReciprocal(Other.Scale3D);
	const FQuat InverseRotation = Other.Rotation.Inverse();
	FTransform Result;
	Result.Scale3D = Scale3D * SafeRecipScale3D;
	// Multiplying by Other's rotation on the left cancels the inverse and gives back this
	// rotation.
	Result.Rotation = InverseRotation * Rotation;
	// The scale is divided out after the rotation, mirroring operator*, which applies Other's
	// scale before rotating.
	Result.Translation = InverseRotation.RotateVector(Translation - Other.Translation) * SafeRecipScale3D;
	return Result;
}

void FTransform::Blend(const FTransform& Atom1, const FTransform& Atom2, float Alpha)
{
	// The ends are copied exactly, and weights outside the range are held there: -0.5 gives Atom1
	// and 2 gives Atom2.
	if (Alpha <= BlendSnapThreshold)
	{
		*this = Atom1;
	}
	else if (Alpha >= 1.f - BlendSnapThreshold)
	{
		*this = Atom2;
	}
	else
	{
		Translation = FMath::Lerp(Atom1.Translation, Atom2.Translation, Alpha);
		Scale3D = FMath::Lerp(Atom1.Scale3D, Atom2.Scale3D, Alpha);
		Rotation = FQuat::FastLerp(Atom1.Rotation, Atom2.Rotation, Alpha);
		// Blending quaternions linearly does not keep unit length.
		Rotation.Normalize();
	}
}

void FTransform::BlendWith(const FTransform& OtherAtom, float Alpha)
{
	// The copy keeps the starting pose apart from the object Blend writes to.
	const FTransform Start = *this;
	Blend(Start, OtherAtom, Alpha);
}

FMatrix FTransform::ToMatrixWithScale() const
{
	FMatrix Result;
	// The doubled products below assume a unit quaternion. For yaw 90, Z and W are about 0.7071,
	// so ZZ2 and WZ2 are 1 and the unscaled X row is (0, 1, 0), as in FRotationMatrix.
	const float X2 = Rotation.X + Rotation.X, Y2 = Rotation.Y + Rotation.Y, Z2 = Rotation.Z + Rotation.Z;
	const float XX2 = Rotation.X * X2, YY2 = Rotation.Y * Y2, ZZ2 = Rotation.Z * Z2;
	const float XY2 = Rotation.X * Y2, XZ2 = Rotation.X * Z2, YZ2 = Rotation.Y * Z2;
	const float WX2 = Rotation.W * X2, WY2 = Rotation.W * Y2, WZ2 = Rotation.W * Z2;
	// Each row takes its own axis's scale, which makes scaling happen before rotation for row
	// vectors.
	Result.M[0][0] = (1.f - (YY2 + ZZ2)) * Scale3D.X;
	Result.M[0][1] = (XY2 + WZ2) * Scale3D.X;
	Result.M[0][2] = (XZ2 - WY2) * Scale3D.X;
	Result.M[1][0] = (XY2 - WZ2) * Scale3D.Y;
	Result.M[1][1] = (1.f - (XX2 + ZZ2)) * Scale3D.Y;
	Result.M[1][2] = (YZ2 + WX2) * Scale3D.Y;
	Result.M[2][0] = (XZ2 + WY2) * Scale3D.Z;
	Result.M[2][1] = (YZ2 - WX2) * Scale3D.Z;
	Result.M[2][2] = (1.f - (XX2 + YY2)) * Scale3D.Z;
	Result.SetOrigin(Translation);
	return Result;
}

FMatrix FTransform::ToMatrixNoScale() const
{
	return FTransform(Rotation, Translation).ToMatrixWithScale();
}

FString FTransform::ToString() const
{
	const FRotator R = Rotator();
	// InitFromString reads this layout back. Six decimals and the detour through angles make the
	// round trip approximate.
	return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"),
		Translation.X, Translation.Y, Translation.Z, R.Pitch, R.Yaw, R.Roll, Scale3D.X, Scale3D.Y, Scale3D.Z);
}

bool FTransform::InitFromString(const FString& InSourceString)
{
	TArray<FString> Parts;
	// Empty pieces are dropped before counting, here and for the commas, so "1,,2,3" still counts
	// as three numbers.
	InSourceString.ParseIntoArray(Parts, TEXT("|"), true);
	if (Parts.Num() != 3)
	{
		return false;
	}
	// Filled completely before SetComponents runs, so a failed parse leaves the transform
	// unchanged.
	float Values[9];
	for (int32 Part = 0; Part < 3; ++Part)
	{
		TArray<FString> Numbers;
		Parts[Part].ParseIntoArray(Numbers, TEXT(","), true);
		if (Numbers.Num() != 3)
		{
			return false;
		}
		for (int32 I = 0; I < 3; ++I)
		{
			if (!Numbers[I].IsNumeric())
			{
				return false;
			}
			// Part 1 with I 2 lands at index 5, the roll.
			Values[Part * 3 + I] = FCString::Atof(*Numbers[I]);
		}
	}
	SetComponents(FRotator(Values[3], Values[4], Values[5]).Quaternion(), FVector(Values[0], Values[1], Values[2]), FVector(Values[6], Values[7], Values[8]));
	return true;
}

// Reads text such as "(Translation=(X=1,Y=2),Scale3D=(Z=3))", with parts in any order and any of
// them left out. Buffer and this transform change only on success.
bool FTransform::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	const TCHAR* Text = SkipTransformTextSpace(Buffer);
	if (*Text++ != TEXT('('))
	{
		return false;
	}
	FTransform Result;
	while (true)
	{
		Text = SkipTransformTextSpace(Text);
		if (*Text == TEXT(')'))
		{
			break;
		}
		FString Part;
		Text = ReadTransformTextKey(Text, Part);
		TMap<FString, float> Values;
		// The key reader's null must be caught first, because the number reader dereferences its
		// argument at once.
		Text = Text ? ReadTransformTextNumbers(Text, Values) : nullptr;
		if (!Text)
		{
			return false;
		}
		// One angle key is enough to select the rotator form; the angles not given are 0.
		if (Part == TEXT("Rotation") && (Values.Contains(TEXT("Pitch")) || Values.Contains(TEXT("Yaw")) || Values.Contains(TEXT("Roll"))))
		{
			Result.Rotation = FRotator(TransformTextValue(Values, TEXT("Pitch"), 0.f), TransformTextValue(Values, TEXT("Yaw"), 0.f), TransformTextValue(Values, TEXT("Roll"), 0.f)).Quaternion();
		}
		else if (Part == TEXT("Rotation"))
		{
			// The quaternion is taken as written, without normalising.
			Result.Rotation = FQuat(TransformTextValue(Values, TEXT("X"), 0.f), TransformTextValue(Values, TEXT("Y"), 0.f), TransformTextValue(Values, TEXT("Z"), 0.f), TransformTextValue(Values, TEXT("W"), 1.f));
		}
		else if (Part == TEXT("Translation") || Part == TEXT("Scale3D"))
		{
			FVector& Target = Part == TEXT("Translation") ? Result.Translation : Result.Scale3D;
			// Components not given keep their current value, so "Scale3D=(Z=3)" leaves the X and Y
			// scale alone.
			Target = FVector(TransformTextValue(Values, TEXT("X"), Target.X), TransformTextValue(Values, TEXT("Y"), Target.Y), TransformTextValue(Values, TEXT("Z"), Target.Z));
		}
		else
		{
			return false;
		}
		Text = SkipTransformTextSpace(Text);
		if (*Text == TEXT(','))
		{
			++Text;
		}
		else if (*Text != TEXT(')'))
		{
			return false;
		}
	}
	*this = Result;
	// Leaves the caller just past the closing bracket.
	Buffer = Text + 1;
	return true;
}

FArchive& operator<<(FArchive& Ar, FTransform& T)
{
	// The order is the serialized layout: rotation, translation, scale.
	return Ar << T.Rotation << T.Translation << T.Scale3D;
}
