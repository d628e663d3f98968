/*
 * Stores run-time mesh sections and keeps their boxes, call record and collision body in step with
 * them. The create and update calls, in both colour forms, funnel into WriteSection and
 * RewriteSection, which differ in what a missing array element means: a default for the first, the
 * stored value for the second. Each change is made first, then passed to Record, which reads the
 * resulting section and marks the render state dirty. UpdateCollision follows where the collision
 * body has to be refreshed. Bounds are computed on demand from the section boxes.
 */
#include "ProceduralMeshComponent.h"

#include "PhysicsEngine/BodySetup.h"

DEFINE_LOG_CATEGORY_STATIC(LogProceduralComponent, Log, All);

namespace
{
	// The largest section index taken: an index past it is a caller's fault, not a wish for
	// millions of empty sections.
	constexpr int32 MaxSectionIndex = 1 << 16;

	// No vertices give an invalid box, which GetLocalBounds leaves out rather than counting the
	// origin.
	FBox BoxOf(const TArray<FProcMeshVertex>& Vertices)
	{
		FBox Box(ForceInit);
		for (const FProcMeshVertex& Vertex : Vertices)
		{
			Box += Vertex.Position;
		}
		return Box;
	}
}

UProceduralMeshComponent::UProceduralMeshComponent() = default;

UProceduralMeshComponent::UProceduralMeshComponent(const FObjectInitializer& ObjectInitializer) : UMeshComponent(ObjectInitializer)
{
}

void UProceduralMeshComponent::CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
	const TArray<FVector>& Normals, const TArray<FVector2D>& UV0, const TArray<FColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents,
	bool bCreateCollision)
{
	// Colours go in as a function so that both colour types share one writer. It indexes the array
	// directly and is only called for indices below the count passed beside it.
	WriteSection(SectionIndex, Vertices, Triangles, Normals, UV0, [&VertexColors](int32 Index) { return VertexColors[Index]; }, VertexColors.Num(), Tangents,
		bCreateCollision);
}

void UProceduralMeshComponent::CreateMeshSection_LinearColor(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
	const TArray<FVector>& Normals, const TArray<FVector2D>& UV0, const TArray<FLinearColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents,
	bool bCreateCollision)
{
	WriteSection(SectionIndex, Vertices, Triangles, Normals, UV0, [&VertexColors](int32 Index) { return VertexColors[Index].ToFColor(false); },
		VertexColors.Num(), Tangents, bCreateCollision);
}

void UProceduralMeshComponent::UpdateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<FVector>& Normals,
	const TArray<FVector2D>& UV0, const TArray<FColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents)
{
	RewriteSection(SectionIndex, Vertices, Normals, UV0, [&VertexColors](int32 Index) { return VertexColors[Index]; }, VertexColors.Num(), Tangents);
}

void UProceduralMeshComponent::UpdateMeshSection_LinearColor(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<FVector>& Normals,
	const TArray<FVector2D>& UV0, const TArray<FLinearColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents)
{
	RewriteSection(SectionIndex, Vertices, Normals, UV0, [&VertexColors](int32 Index) { return VertexColors[Index].ToFColor(false); }, VertexColors.Num(),
		Tangents);
}

// Grows the array but never shrinks it: with 3 sections, index 5 makes 6, adding 3, 4 and 5. The
// caller must have checked the range. Growth can move the sections, so pointers and references
// taken earlier must not be used afterwards.
FProcMeshSection& UProceduralMeshComponent::SectionAt(int32 SectionIndex)
{
	if (SectionIndex >= ProcMeshSections.Num())
	{
		ProcMeshSections.SetNum(SectionIndex + 1);
	}
	return ProcMeshSections[SectionIndex];
}

void UProceduralMeshComponent::WriteSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
	const TArray<FVector>& Normals, const TArray<FVector2D>& UV0, TFunctionRef<FColor(int32)> ColorAt, int32 NumColors,
	const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision)
{
	// Both ends are allowed, so the valid indices run from 0 to 65536.
	if (SectionIndex < 0 || SectionIndex > MaxSectionIndex)
	{
		UE_LOG(LogProceduralComponent, Warning, TEXT("%s: no mesh section %d can be made"), *GetName(), SectionIndex);
		return;
	}
	FProcMeshSection& Section = SectionAt(SectionIndex);
	// Emptying the section first makes SetNum build fresh vertices, so the fallbacks below read
	// defaults and not the old mesh. It also makes a hidden section visible again.
	Section.Reset();
	Section.ProcVertexBuffer.SetNum(Vertices.Num());
	for (int32 Index = 0; Index < Vertices.Num(); ++Index)
	{
		FProcMeshVertex& Vertex = Section.ProcVertexBuffer[Index];
		Vertex.Position = Vertices[Index];
		Vertex.Normal = Index < Normals.Num() ? Normals[Index] : Vertex.Normal;
		Vertex.UV0 = Index < UV0.Num() ? UV0[Index] : Vertex.UV0;
		Vertex.Color = Index < NumColors ? ColorAt(Index) : Vertex.Color;
		Vertex.Tangent = Index < Tangents.Num() ? Tangents[Index] : Vertex.Tangent;
	}
	// Integer division drops an incomplete last triangle: 7 indices give 2 triangles.
	const int32 NumTriangles = Triangles.Num() / 3;
	Section.ProcIndexBuffer.Reserve(NumTriangles * 3);
	int32 Dropped = 0;
	for (int32 Triangle = 0; Triangle < NumTriangles; ++Triangle)
	{
		const int32* Corners = &Triangles[Triangle * 3];
		// One bad corner drops the whole triangle, which keeps the index buffer a multiple of
		// three and every stored index within the vertex buffer.
		if (!Vertices.IsValidIndex(Corners[0]) || !Vertices.IsValidIndex(Corners[1]) || !Vertices.IsValidIndex(Corners[2]))
		{
			++Dropped;
			continue;
		}
		Section.ProcIndexBuffer.Append(Corners, 3);
	}
	if (Dropped > 0)
	{
		UE_LOG(LogProceduralComponent, Warning, TEXT("%s: %d triangles of mesh section %d name no vertex and are left out"), *GetName(), Dropped,
			SectionIndex);
	}
	Section.SectionLocalBox = BoxOf(Section.ProcVertexBuffer);
	Section.bEnableCollision = bCreateCollision;
	// Comes after the buffers are filled, because Record reads the vertex count from the section.
	Record(EProcMeshCallKind::Create, SectionIndex, bCreateCollision);
	// Runs whatever bCreateCollision says; the flag is only stored in the section and does not
	// steer UpdateCollision.
	UpdateCollision();
}

void UProceduralMeshComponent::RewriteSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<FVector>& Normals,
	const TArray<FVector2D>& UV0, TFunctionRef<FColor(int32)> ColorAt, int32 NumColors, const TArray<FProcMeshTangent>& Tangents)
{
	FProcMeshSection* Section = GetProcMeshSection(SectionIndex);
	// A missing section is passed over silently, with no warning and no record.
	if (Section == nullptr)
	{
		return;
	}
	const int32 NumVertices = Section->ProcVertexBuffer.Num();
	// Only positions must match in number. For a section of 4 vertices, 3 positions are refused,
	// while 2 normals are accepted and change the first two vertices. A cleared section has 0
	// vertices, so it refuses any positions and has to be created again.
	if (Vertices.Num() != NumVertices && !Vertices.IsEmpty())
	{
		UE_LOG(LogProceduralComponent, Warning, TEXT("%s: mesh section %d has %d vertices, not %d: not updated"), *GetName(), SectionIndex, NumVertices,
			Vertices.Num());
		return;
	}
	for (int32 Index = 0; Index < NumVertices; ++Index)
	{
		FProcMeshVertex& Vertex = Section->ProcVertexBuffer[Index];
		// The fallback is the value already stored, so an empty array leaves that attribute as it
		// was.
		Vertex.Position = Index < Vertices.Num() ? Vertices[Index] : Vertex.Position;
		Vertex.Normal = Index < Normals.Num() ? Normals[Index] : Vertex.Normal;
		Vertex.UV0 = Index < UV0.Num() ? UV0[Index] : Vertex.UV0;
		Vertex.Color = Index < NumColors ? ColorAt(Index) : Vertex.Color;
		Vertex.Tangent = Index < Tangents.Num() ? Tangents[Index] : Vertex.Tangent;
	}
	Section->SectionLocalBox = BoxOf(Section->ProcVertexBuffer);
	Record(EProcMeshCallKind::Update, SectionIndex);
	// Unlike creation, an update refreshes the body only for a section made with collision on.
	if (Section->bEnableCollision)
	{
		UpdateCollision();
	}
}

void UProceduralMeshComponent::ClearMeshSection(int32 SectionIndex)
{
	if (FProcMeshSection* Section = GetProcMeshSection(SectionIndex))
	{
		// The section stays in the array, so higher indices and the material slot count do not
		// move. Its visibility goes back to true and its collision flag to false.
		Section->Reset();
		Record(EProcMeshCallKind::Clear, SectionIndex);
		UpdateCollision();
	}
}

void UProceduralMeshComponent::ClearAllMeshSections()
{
	// Removes the sections themselves, so the material count falls to 0 and every pointer from
	// GetProcMeshSection becomes invalid.
	ProcMeshSections.Empty();
	// INDEX_NONE finds no section, so the entry records 0 vertices.
	Record(EProcMeshCallKind::ClearAll, INDEX_NONE);
	UpdateCollision();
}

void UProceduralMeshComponent::SetMeshSectionVisible(int32 SectionIndex, bool bNewVisibility)
{
	if (FProcMeshSection* Section = GetProcMeshSection(SectionIndex))
	{
		// Visibility affects neither collision nor bounds: a hidden section still counts in
		// GetLocalBounds. The call is recorded even when the value does not change.
		Section->bSectionVisible = bNewVisibility;
		Record(EProcMeshCallKind::SetVisible, SectionIndex, bNewVisibility);
	}
}

bool UProceduralMeshComponent::IsMeshSectionVisible(int32 SectionIndex) const
{
	const FProcMeshSection* Section = GetProcMeshSection(SectionIndex);
	return Section != nullptr && Section->bSectionVisible;
}

// Must run after the change it describes, since NumVertices is looked up here. Calls is bounded,
// so it is not a complete history of a long-lived mesh.
void UProceduralMeshComponent::Record(EProcMeshCallKind Kind, int32 SectionIndex, bool bFlag)
{
	const FProcMeshSection* Section = GetProcMeshSection(SectionIndex);
	Calls.Add(FProcMeshCall{Kind, SectionIndex, Section != nullptr ? Section->ProcVertexBuffer.Num() : 0, bFlag});
	MarkRenderStateDirty();
}

// The pointer leads into the section array and lasts only until the array grows or is emptied.
// Code that writes vertices through it must update SectionLocalBox too, as the bounds read only
// that box.
FProcMeshSection* UProceduralMeshComponent::GetProcMeshSection(int32 SectionIndex)
{
	return ProcMeshSections.IsValidIndex(SectionIndex) ? &ProcMeshSections[SectionIndex] : nullptr;
}

const FProcMeshSection* UProceduralMeshComponent::GetProcMeshSection(int32 SectionIndex) const
{
	return ProcMeshSections.IsValidIndex(SectionIndex) ? &ProcMeshSections[SectionIndex] : nullptr;
}

void UProceduralMeshComponent::SetProcMeshSection(int32 SectionIndex, const FProcMeshSection& Section)
{
	if (SectionIndex < 0 || SectionIndex > MaxSectionIndex)
	{
		UE_LOG(LogProceduralComponent, Warning, TEXT("%s: no mesh section %d can be set"), *GetName(), SectionIndex);
		return;
	}
	// The section is taken as it stands: indices are not filtered and the box is not recomputed,
	// so both must already fit its vertices.
	SectionAt(SectionIndex) = Section;
	Record(EProcMeshCallKind::Set, SectionIndex, Section.bEnableCollision);
	UpdateCollision();
}

FBox UProceduralMeshComponent::GetLocalBounds() const
{
	FBox Box(ForceInit);
	for (const FProcMeshSection& Section : ProcMeshSections)
	{
		// Empty and cleared sections have an invalid box and must not pull the bounds towards the
		// origin.
		if (Section.SectionLocalBox.IsValid)
		{
			Box += Section.SectionLocalBox;
		}
	}
	return Box;
}

FBoxSphereBounds UProceduralMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	const FBox LocalBox = GetLocalBounds();
	if (!LocalBox.IsValid)
	{
		// Without any vertices the bounds shrink to a point at the component's location, so they
		// still follow the component.
		return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.f);
	}
	// The transformed box is again axis-aligned and can grow: a 2 by 2 box turned 45 degrees about
	// Z becomes about 2.83 wide.
	return FBoxSphereBounds(LocalBox.TransformBy(LocalToWorld));
}

UBodySetup* UProceduralMeshComponent::GetBodySetup()
{
	if (ProcMeshBodySetup == nullptr)
	{
		// The component is the setup's outer, and the property holding it keeps it from garbage
		// collection. Being transient, it is not saved.
		ProcMeshBodySetup = NewObject<UBodySetup>(this, NAME_None, RF_Transient);
		ProcMeshBodySetup->CollisionTraceFlag = bUseComplexAsSimpleCollision ? CTF_UseComplexAsSimple : CTF_UseDefault;
	}
	return ProcMeshBodySetup;
}

void UProceduralMeshComponent::UpdateCollision()
{
	// The collision scene changes on the game thread only.
	check(IsInGameThread());
	// Set again on each refresh, because bUseComplexAsSimpleCollision may have changed since the
	// setup was made. It must precede RecreatePhysicsState so that the new state sees the current
	// flag.
	GetBodySetup()->CollisionTraceFlag = bUseComplexAsSimpleCollision ? CTF_UseComplexAsSimple : CTF_UseDefault;
	RecreatePhysicsState();
}

int32 UProceduralMeshComponent::GetNumMaterials() const
{
	// Empty sections count as well, since a slot has the index of its section.
	return ProcMeshSections.Num();
}
