// Temporary: a hand-written explanation of examples/lossless.txt, shown while the build has no explain_json.
export const sample = {"verdict":"lossless","verdict_word":"veszteségmentes","columns":["A","B","C","D"],"attributes":4,
"rows":[["A","B","C"],["B","D"]],"dependencies":[{"line":4,"left":["A"],"right":["C"]},{"line":5,"left":["B"],"right":["A"]}],
"warnings":[{"line":4,"text":"'Z' is in no sub-schema"}],
"initial":[[0,0,0,1],[2,0,2,0]],"final":[[0,0,0,1],[0,0,0,0]],
"steps":[{"pass":1,"dependency":1,"rows":[0,1],"column":0,"from":2,"to":0},{"pass":2,"dependency":0,"rows":[0,1],"column":2,"from":2,"to":0}],
"lossless_rows":[1],"preserved":false,"not_preserved":[1],"key":["B","D"],
"counterexample_text":"The final tableau read as a relation r satisfies every dependency.","preservation_text":"The dependencies are preserved.","key_text":"B,D is a key."};
