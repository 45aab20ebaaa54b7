// Raising and lowering hand cards. A raised card is always lowered by a
// click; an unraised one is raised, on its own for a plain click and added to
// the others with Shift (the selection of a meld being formed).
export function clickCard(selected, id, shift) {
  const next = new Set(selected);
  if (next.has(id)) {
    next.delete(id);
    return next;
  }
  if (!shift) next.clear();
  next.add(id);
  return next;
}
