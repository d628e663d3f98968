/*
 * Holds a rotation, translation and scale as three separate parts and applies them to points,
 * directions and rotations. The forward methods scale first, rotate next and add the translation
 * last, and the inverse ones undo those steps in the opposite order. Vector variants leave the
 * translation out, and NoScale variants ignore Scale3D. Setters store what they are given without
 * normalizing, so a caller that supplies a drifted quaternion has to call NormalizeRotation
 * itself.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Vector.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"
#include "Math/Axis.h"

/* Forward declarations are enough for the pointers, references and return types below; code that
   calls ToMatrixWithScale or ToMatrixNoScale needs the full FMatrix. */
class FArchive;
class FOutputDevice;
class UObject;
struct FMatrix;

/**
 * Scale, then rotation, then translation. A * B applies A first, then B (so a child's world
 * transform is Child * Parent).
 */
struct CORE_API FTransform
{
	static const FTransform Identity;

	FTransform() = default;
	/* Gives the identity, because the member initializers at the end of the struct fill in all
	   three parts. */
	explicit FTransform(EForceInit) {}
	explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
	explicit FTransform(const FQuat& InRotation) : Rotation(InRotation) {}
	explicit FTransform(const FRotator& InRotation) : Rotation(InRotation) {}
	FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector(1.f))
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D) {}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector(1.f))
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D) {}
	explicit FTransform(const FMatrix& InMatrix);

	FTransform operator*(const FTransform& Other) const;
	/* The product is complete before it is assigned, so Other may be this same transform. */
	FTransform& operator*=(const FTransform& Other) { *this = *this * Other; return *this; }
	/* Other becomes a transform with no translation and unit scale, applied last, so it turns the
	   translation as well as the rotation. */
	FTransform operator*(const FQuat& Other) const { return *this * FTransform(Other); }

	static bool AreRotationsEqual(const FTransform& A, const FTransform& B, float Tolerance = KINDA_SMALL_NUMBER) { return A.Rotation.Equals(B.Rotation, Tolerance); }
	static bool AreTranslationsEqual(const FTransform& A, const FTransform& B, float Tolerance = KINDA_SMALL_NUMBER) { return A.Translation.Equals(B.Translation, Tolerance); }
	static bool AreScale3DsEqual(const FTransform& A, const FTransform& B, float Tolerance = KINDA_SMALL_NUMBER) { return A.Scale3D.Equals(B.Scale3D, Tolerance); }
	static FVector GetSafeScaleReciprocal(const FVector& InScale, float Tolerance = SMALL_NUMBER);

	bool Equals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const;
	bool EqualsNoScale(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const;
	bool ContainsNaN() const { return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN(); }
	/* A scale of zero still passes; the test covers NaN and the length of the quaternion. */
	bool IsValid() const { return !ContainsNaN() && Rotation.IsNormalized(); }
	bool IsRotationNormalized() const { return Rotation.IsNormalized(); }
	/* Builds a fresh value instead of copying Identity, so it does not depend on that static
	   having been initialized. */
	void SetIdentity() { *this = FTransform(); }
	void NormalizeRotation() { Rotation.Normalize(); }

	FVector GetLocation() const { return Translation; }
	void SetLocation(const FVector& V) { Translation = V; }
	/* Returns a reference into this transform, which follows later changes, whereas GetLocation
	   returns a copy. */
	const FVector& GetTranslation() const { return Translation; }
	void SetTranslation(const FVector& V) { Translation = V; }
	void AddToTranslation(const FVector& Delta) { Translation += Delta; }
	const FQuat& GetRotation() const { return Rotation; }
	void SetRotation(const FQuat& Q) { Rotation = Q; }
	FRotator Rotator() const { return Rotation.Rotator(); }
	const FVector& GetScale3D() const { return Scale3D; }
	void SetScale3D(const FVector& S) { Scale3D = S; }
	/* Changes the scale alone; the translation is not scaled, unlike in a product of transforms. */
	void MultiplyScale3D(const FVector& S) { Scale3D *= S; }
	void SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D);
	float GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
	float GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }
	FVector GetScaledAxis(EAxis::Type InAxis) const;
	FVector GetUnitAxis(EAxis::Type InAxis) const;

	/* With scale 2, a yaw of 90 and translation (10,0,0), the point (1,0,0) scales to (2,0,0),
	   turns to (0,2,0) and ends at (10,2,0). */
	FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	FVector TransformPositionNoScale(const FVector& V) const { return Rotation.RotateVector(V) + Translation; }
	FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
	FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
	FVector InverseTransformPosition(const FVector& V) const;
	/* The translation was added last, so it has to come off before the rotation is undone. */
	FVector InverseTransformPositionNoScale(const FVector& V) const { return Rotation.UnrotateVector(V - Translation); }
	FVector InverseTransformVector(const FVector& V) const;
	FVector InverseTransformVectorNoScale(const FVector& V) const { return Rotation.UnrotateVector(V); }
	/* In a quaternion product the right-hand factor acts first, so Q applies before Rotation;
	   transform products read the other way round. */
	FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
	FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }

	FTransform Inverse() const;
	/** This transform expressed relative to Other: the X with X * Other == *this. */
	FTransform GetRelativeTransform(const FTransform& Other) const;
	void Blend(const FTransform& Atom1, const FTransform& Atom2, float Alpha);
	void BlendWith(const FTransform& OtherAtom, float Alpha);
	FMatrix ToMatrixWithScale() const;
	FMatrix ToMatrixNoScale() const;

	/** "X,Y,Z|Pitch,Yaw,Roll|SX,SY,SZ" */
	FString ToString() const;
	bool InitFromString(const FString& InSourceString);

	/**
	 * The text form of a transform property: "(Rotation=(X=0,Y=0,Z=0,W=1),Translation=(X=0,Y=0,Z=0),
	 * Scale3D=(X=1,Y=1,Z=1))". Every part and member may be left out and keeps its identity value;
	 * Rotation may instead be written as a rotator, "(Pitch=0,Yaw=90,Roll=0)". On success Buffer
	 * points past the closing parenthesis; on a malformed text the transform is left unchanged.
	 */
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

	friend CORE_API FArchive& operator<<(FArchive& Ar, FTransform& T);

private:
	static FTransform MultiplyUsingMatrixWithScale(const FTransform& A, const FTransform& B);

	/* These defaults are the identity, and the constructors that set one part rely on them for the
	   others. */
	FQuat Rotation = FQuat(0.f, 0.f, 0.f, 1.f);
	FVector Translation = FVector(0.f);
	FVector Scale3D = FVector(1.f);
};
