// The engine's value types are plain C++ in Core; they are registered here as reflected
// structs of /Script/CoreUObject so properties of these types can be walked like any USTRUCT.

#include "CoreMinimal.h"
#include "Math/Box.h"
#include "Math/Box2D.h"
#include "Math/BoxSphereBounds.h"
#include "Math/Color.h"
#include "Math/InterpCurve.h"
#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Math/IntVector4.h"
#include "Math/LinearColor.h"
#include "Math/Matrix.h"
#include "Math/Plane.h"
#include "Math/RandomStream.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Misc/Timespan.h"
#include "Private/ReflectionRegistry.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/SoftObjectPath.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace
{
	using namespace UE::CoreUObject::Private;

	// Given to each property made through UE_MEMBER, so the listed members are editable and
	// visible to Blueprint alike.
	constexpr EPropertyFlags MemberFlags = CPF_Edit | CPF_BlueprintVisible;
	// The package that the enum and the structs below are registered under.
	const TCHAR* const CorePackage = TEXT("/Script/CoreUObject");

	// Registers T as a native struct under Name, which is written without the C++ prefix (FVector
	// becomes "Vector"). Link adds the struct's properties; null registers the type with no member
	// properties, leaving only the operations from MakeStructOps to handle its values. Link is a
	// plain function pointer, so the lambdas passed here must not capture anything.
	template <typename T>
	UScriptStruct* RegisterValueType(const TCHAR* Name, void (*Link)(UScriptStruct*))
	{
		// typeid(T) ties the C++ type to the struct, which is how the StaticStruct functions at
		// the end find theirs again.
		return RegisterNativeStruct(FStructParams{CorePackage, Name, MakeStructOps<T>(), nullptr, Link, typeid(T), {{TEXT("BlueprintType"), TEXT("")}}});
	}

// Works only where the struct being linked is a variable called S, as in the lambdas below.
// UE_MEMBER(FVector, Y) makes a property of type decltype(FVector::Y), named "Y", at the offset of
// Y. The reflected name is the member's own spelling, so renaming a member in Core renames its
// property too.
#define UE_MEMBER(Type, Member) MakeProperty<decltype(Type::Member)>(S, TEXT(#Member), STRUCT_OFFSET(Type, Member), MemberFlags, {})

	// Ties registration to an object's lifetime: the constructor registers the interpolation enum
	// and the value structs, and the destructor takes the structs out again.
	struct FCoreMathRegistrar
	{
		// What RegisterNativeStruct returned, in order of registration. A struct added to the
		// constructor must be put in here as well, or the destructor will not unregister it.
		TArray<UScriptStruct*> Structs;

		FCoreMathRegistrar()
		{
			// Static storage, so the pointer handed to RegisterNativeEnum stays valid after the
			// constructor returns.
			static const FEnumEntryParams InterpModes[] = {
				{TEXT("CIM_Linear"), CIM_Linear, {}},
				{TEXT("CIM_CurveAuto"), CIM_CurveAuto, {}},
				{TEXT("CIM_Constant"), CIM_Constant, {}},
				{TEXT("CIM_CurveUser"), CIM_CurveUser, {}},
				{TEXT("CIM_CurveBreak"), CIM_CurveBreak, {}},
				{TEXT("CIM_CurveAutoClamped"), CIM_CurveAutoClamped, {}},
			};
			// Comes ahead of the curve point structs, whose InterpMode member holds one of these
			// modes. The form is Regular because the entries are unscoped names, with no
			// "EInterpCurveMode::" before them.
			RegisterNativeEnum(FEnumParams{CorePackage, TEXT("EInterpCurveMode"), UEnum::ECppForm::Regular, InterpModes, UE_ARRAY_COUNT(InterpModes), true,
				typeid(EInterpCurveMode), sizeof(EInterpCurveMode), false, {}});
			Structs.Add(RegisterValueType<FVector>(TEXT("Vector"), [](UScriptStruct* S) { UE_MEMBER(FVector, X); UE_MEMBER(FVector, Y); UE_MEMBER(FVector, Z); }));
			Structs.Add(RegisterValueType<FVector2D>(TEXT("Vector2D"), [](UScriptStruct* S) { UE_MEMBER(FVector2D, X); UE_MEMBER(FVector2D, Y); }));
			Structs.Add(RegisterValueType<FVector4>(TEXT("Vector4"), [](UScriptStruct* S) { UE_MEMBER(FVector4, X); UE_MEMBER(FVector4, Y); UE_MEMBER(FVector4, Z); UE_MEMBER(FVector4, W); }));
			Structs.Add(RegisterValueType<FRotator>(TEXT("Rotator"), [](UScriptStruct* S) { UE_MEMBER(FRotator, Pitch); UE_MEMBER(FRotator, Yaw); UE_MEMBER(FRotator, Roll); }));
			Structs.Add(RegisterValueType<FQuat>(TEXT("Quat"), [](UScriptStruct* S) { UE_MEMBER(FQuat, X); UE_MEMBER(FQuat, Y); UE_MEMBER(FQuat, Z); UE_MEMBER(FQuat, W); }));
			Structs.Add(RegisterValueType<FPlane>(TEXT("Plane"), [](UScriptStruct* S) { UE_MEMBER(FPlane, X); UE_MEMBER(FPlane, Y); UE_MEMBER(FPlane, Z); UE_MEMBER(FPlane, W); }));
			Structs.Add(RegisterValueType<FLinearColor>(TEXT("LinearColor"), [](UScriptStruct* S) { UE_MEMBER(FLinearColor, R); UE_MEMBER(FLinearColor, G); UE_MEMBER(FLinearColor, B); UE_MEMBER(FLinearColor, A); }));
			// The channels are listed as B, G, R, A. Each offset is taken from the member itself,
			// so this order decides the order in which the properties are made, not where they
			// point.
			Structs.Add(RegisterValueType<FColor>(TEXT("Color"), [](UScriptStruct* S) { UE_MEMBER(FColor, B); UE_MEMBER(FColor, G); UE_MEMBER(FColor, R); UE_MEMBER(FColor, A); }));
			Structs.Add(RegisterValueType<FIntPoint>(TEXT("IntPoint"), [](UScriptStruct* S) { UE_MEMBER(FIntPoint, X); UE_MEMBER(FIntPoint, Y); }));
			Structs.Add(RegisterValueType<FIntVector>(TEXT("IntVector"), [](UScriptStruct* S) { UE_MEMBER(FIntVector, X); UE_MEMBER(FIntVector, Y); UE_MEMBER(FIntVector, Z); }));
			Structs.Add(RegisterValueType<FIntVector4>(TEXT("IntVector4"), [](UScriptStruct* S) { UE_MEMBER(FIntVector4, X); UE_MEMBER(FIntVector4, Y); UE_MEMBER(FIntVector4, Z); UE_MEMBER(FIntVector4, W); }));
			// The validity flag is called IsValid here but bIsValid in FBox2D, and the reflected
			// names differ in the same way.
			Structs.Add(RegisterValueType<FBox>(TEXT("Box"), [](UScriptStruct* S) { UE_MEMBER(FBox, Min); UE_MEMBER(FBox, Max); UE_MEMBER(FBox, IsValid); }));
			Structs.Add(RegisterValueType<FBoxSphereBounds>(TEXT("BoxSphereBounds"), [](UScriptStruct* S) { UE_MEMBER(FBoxSphereBounds, Origin); UE_MEMBER(FBoxSphereBounds, BoxExtent); UE_MEMBER(FBoxSphereBounds, SphereRadius); }));
			Structs.Add(RegisterValueType<FBox2D>(TEXT("Box2D"), [](UScriptStruct* S) { UE_MEMBER(FBox2D, Min); UE_MEMBER(FBox2D, Max); UE_MEMBER(FBox2D, bIsValid); }));
			Structs.Add(RegisterValueType<FGuid>(TEXT("Guid"), [](UScriptStruct* S) { UE_MEMBER(FGuid, A); UE_MEMBER(FGuid, B); UE_MEMBER(FGuid, C); UE_MEMBER(FGuid, D); }));
			Structs.Add(RegisterValueType<FInterpCurvePointFloat>(TEXT("InterpCurvePointFloat"), [](UScriptStruct* S) {
				UE_MEMBER(FInterpCurvePointFloat, InVal); UE_MEMBER(FInterpCurvePointFloat, OutVal); UE_MEMBER(FInterpCurvePointFloat, ArriveTangent);
				UE_MEMBER(FInterpCurvePointFloat, LeaveTangent); UE_MEMBER(FInterpCurvePointFloat, InterpMode); }));
			// The point struct is registered before the curve whose Points member holds such
			// points, and the vector and quat pairs below keep to the same order.
			Structs.Add(RegisterValueType<FInterpCurveFloat>(TEXT("InterpCurveFloat"), [](UScriptStruct* S) {
				UE_MEMBER(FInterpCurveFloat, Points); UE_MEMBER(FInterpCurveFloat, bIsLooped); UE_MEMBER(FInterpCurveFloat, LoopKeyOffset); }));
			Structs.Add(RegisterValueType<FInterpCurvePointVector>(TEXT("InterpCurvePointVector"), [](UScriptStruct* S) {
				UE_MEMBER(FInterpCurvePointVector, InVal); UE_MEMBER(FInterpCurvePointVector, OutVal); UE_MEMBER(FInterpCurvePointVector, ArriveTangent);
				UE_MEMBER(FInterpCurvePointVector, LeaveTangent); UE_MEMBER(FInterpCurvePointVector, InterpMode); }));
			Structs.Add(RegisterValueType<FInterpCurveVector>(TEXT("InterpCurveVector"), [](UScriptStruct* S) {
				UE_MEMBER(FInterpCurveVector, Points); UE_MEMBER(FInterpCurveVector, bIsLooped); UE_MEMBER(FInterpCurveVector, LoopKeyOffset); }));
			Structs.Add(RegisterValueType<FInterpCurvePointQuat>(TEXT("InterpCurvePointQuat"), [](UScriptStruct* S) {
				UE_MEMBER(FInterpCurvePointQuat, InVal); UE_MEMBER(FInterpCurvePointQuat, OutVal); UE_MEMBER(FInterpCurvePointQuat, ArriveTangent);
				UE_MEMBER(FInterpCurvePointQuat, LeaveTangent); UE_MEMBER(FInterpCurvePointQuat, InterpMode); }));
			Structs.Add(RegisterValueType<FInterpCurveQuat>(TEXT("InterpCurveQuat"), [](UScriptStruct* S) {
				UE_MEMBER(FInterpCurveQuat, Points); UE_MEMBER(FInterpCurveQuat, bIsLooped); UE_MEMBER(FInterpCurveQuat, LoopKeyOffset); }));
			// Members of these are private in Core: they are handled through their own operators.
			Structs.Add(RegisterValueType<FTransform>(TEXT("Transform"), nullptr));
			Structs.Add(RegisterValueType<FMatrix>(TEXT("Matrix"), nullptr));
			Structs.Add(RegisterValueType<FRandomStream>(TEXT("RandomStream"), nullptr));
			Structs.Add(RegisterValueType<FDateTime>(TEXT("DateTime"), nullptr));
			Structs.Add(RegisterValueType<FTimespan>(TEXT("Timespan"), nullptr));
			// This type and FSoftClassPath are the two whose StaticStruct is defined in this file;
			// without these registrations those look-ups would have no struct to find.
			Structs.Add(RegisterValueType<FSoftObjectPath>(TEXT("SoftObjectPath"), nullptr));
			Structs.Add(RegisterValueType<FSoftClassPath>(TEXT("SoftClassPath"), nullptr));
		}

		// Runs when the static registrar is destroyed, at exit or when the library is unloaded, so
		// the registry is not left with structs whose operations and link functions live in code
		// that is gone.
		~FCoreMathRegistrar()
		{
			for (UScriptStruct* Struct : Structs)
			{
				UnregisterNativeStruct(Struct);
			}
		}
	};

#undef UE_MEMBER

	FCoreMathRegistrar& GetCoreMathRegistrar()
	{
		// Built on the first call and only once, even if threads race to it. The namespace-scope
		// reference below makes that call during static initialisation, so nobody has to ask for
		// the registrar by hand.
		static FCoreMathRegistrar Registrar;
		return Registrar;
	}

	// Registered when the library loads.
	[[maybe_unused]] const FCoreMathRegistrar& GCoreMathRegistrar = GetCoreMathRegistrar();
}

// Looks the struct up by C++ type on each call and keeps no pointer, so it depends on the
// registrar above having run.
UScriptStruct* FSoftObjectPath::StaticStruct()
{
	return FindStructByType(typeid(FSoftObjectPath));
}

// FSoftClassPath is registered as a struct of its own, so this does not return the one for
// FSoftObjectPath.
UScriptStruct* FSoftClassPath::StaticStruct()
{
	return FindStructByType(typeid(FSoftClassPath));
}
